#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bw {

class Engine;

struct NavBake {
    int baked = 0;                      // navmeshes written
    std::vector<std::string> problems;  // one line each, naming the scene or the folder
};

// Bakes the navmesh of every scene of the build list into `folder` ("navmesh-<scene>.bin"), the
// folder NavSystem reads before it builds: each is built afresh, never taken from an earlier bake.
// The engine has its NavSystem and whatever the scenes' components need installed. A scene with
// nothing to walk on gets no file; a listed scene without a file is the build list's problem and
// left to --check-levels.
NavBake bakeNavMeshes(Engine& engine, const std::filesystem::path& folder);

}  // namespace bw
