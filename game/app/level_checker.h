#pragma once

#include <string>
#include <vector>

namespace bw {

class Engine;

struct LevelProblem {
    std::string scene;  // or the file, for problems outside scenes
    std::string text;
};

// Reports what would break play: a build list that is no list of scene names with files; data the
// loader refuses in any scene of it (unknown types and fields, templates and references that do
// not resolve); in each regular level a missing ninja, a group without an eligible enemy first in
// it, and a navmesh that does not carry the ninja from its start to each group in route order;
// every record that does not read or that the armoury would get wrong (checkRecords); and any
// warning or error logged meanwhile.
std::vector<LevelProblem> checkLevels(Engine& engine);

}  // namespace bw
