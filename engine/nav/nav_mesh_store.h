#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/nav/nav_build_settings.h"

namespace bw {

class DataFolder;
class NavMesh;

// Navmeshes baked into the data folder, one file per scene ("navmesh-<scene>.bin"), each stamped
// with the key of the geometry and settings it was built from and a checksum of its bytes, so a
// level loads its navmesh instead of building it.
class NavMeshStore {
public:
    static constexpr uint64_t kMaxFileBytes = 32u << 20;  // bytes

    explicit NavMeshStore(DataFolder& folder) : folder_(folder) {}

    // The baked navmesh of `scene` when it was baked from `key`. Null when there is none (quietly),
    // when it was baked from other geometry or the file is damaged (both logged with the file's
    // name: the caller builds it again and saves over it).
    [[nodiscard]] std::shared_ptr<NavMesh> load(const std::string& scene, uint64_t key,
                                                const NavBuildSettings& settings);
    // A failure is logged by the data folder; the next load builds again.
    void save(const std::string& scene, uint64_t key, const NavMesh& mesh);

    static std::string fileName(const std::string& scene);

private:
    DataFolder& folder_;
};

}  // namespace bw
