#pragma once

#include <string>
#include <vector>

namespace bw {

class Engine;

struct LevelProblem {
    std::string scene;
    std::string text;
};

// Loads every scene of the build list in turn and reports what would break play: data the
// loader refuses (unknown types and fields, templates and references that do not resolve), and in
// each regular level a missing ninja, a group without an eligible enemy first in it, and a
// navmesh that does not carry the ninja from its start to each group in route order.
std::vector<LevelProblem> checkLevels(Engine& engine);

}  // namespace bw
