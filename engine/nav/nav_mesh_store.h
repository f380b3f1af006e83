#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/nav/nav_build_settings.h"

namespace bw {

class DataFolder;
class NavMesh;

// Baked navmeshes, one file per scene ("navmesh-<scene>.bin"), each stamped with the key of the
// geometry and settings it was built from and a checksum of its bytes, so a level loads its
// navmesh instead of building it. Two kinds: the folder baked with the game, only ever read, and
// the player's data folder, where a navmesh built on the device is kept for the next start.
class NavMeshStore {
public:
    static constexpr uint64_t kMaxFileBytes = 32u << 20;  // bytes

    // Read and written: the data folder, or the folder a bake writes into.
    explicit NavMeshStore(DataFolder& folder) : folder_(&folder) {}
    // Read only: the navmeshes baked with the game.
    explicit NavMeshStore(std::filesystem::path bakedDir) : bakedDir_(std::move(bakedDir)) {}

    // The baked navmesh of `scene` when it was baked from `key`. Null when there is none (quietly),
    // when it was baked from other geometry or the file is damaged (logged with the file's name:
    // the caller builds it again). In the folder baked with the game other geometry is a scene
    // changed since the bake, said at debug level only, as the data folder answers for it.
    [[nodiscard]] std::shared_ptr<NavMesh> load(const std::string& scene, uint64_t key,
                                                const NavBuildSettings& settings);
    // Into a data folder only. A failure is logged by the folder; the next load builds again.
    bool save(const std::string& scene, uint64_t key, const NavMesh& mesh);

    static std::string fileName(const std::string& scene);

private:
    std::shared_ptr<NavMesh> read(std::string_view text, const std::string& file, uint64_t key,
                                  const NavBuildSettings& settings) const;

    DataFolder* folder_ = nullptr;
    std::filesystem::path bakedDir_;
};

}  // namespace bw
