#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/nav_build_settings.h"
#include "engine/scene/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace bw {

struct NavGeometry;

// A point on the navmesh and how far it is from the point asked about.
struct NavHit {
    glm::vec3 position{0};
    float distance = 0;
};

struct NavRaycastHit {
    bool hit = false;  // false: the way to the end point is clear
    glm::vec3 position{0};
    glm::vec3 normal{0};  // of the edge that stopped the ray
    float distance = 0;   // along the ground, in (x, z)
};

struct NavPath {
    std::vector<glm::vec3> corners;  // start first, end last; empty when there is no path
    bool complete = false;           // false: the end is out of reach and the path gets closest
};

// Detour's polygon reference; the same integer type as dtPolyRef.
using NavPolyRef = unsigned int;

// A built Recast/Detour navmesh with its queries. Immutable once built; shared by the scene's
// agents and kept in the navigation system's cache.
class NavMesh {
public:
    // Null when nothing in the geometry can be stood on.
    [[nodiscard]] static std::shared_ptr<NavMesh> build(const NavGeometry& geometry,
                                                        const NavBuildSettings& settings);
    // From toBytes() of a navmesh built with `settings`; null when the bytes are not one whole
    // navmesh of this build of the game.
    [[nodiscard]] static std::shared_ptr<NavMesh> fromBytes(std::string_view bytes,
                                                            const NavBuildSettings& settings);
    // The navmesh of the current engine's scene; null when it has none.
    static const NavMesh* current();

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point on the navmesh within `maxDistance` of `point`.
    [[nodiscard]] std::optional<NavHit> samplePosition(const glm::vec3& point,
                                                       float maxDistance) const;
    // Walks the surface from `from` toward `to`, both near the navmesh.
    NavRaycastHit raycast(const glm::vec3& from, const glm::vec3& to) const;
    NavPath findPath(const glm::vec3& from, const glm::vec3& to) const;

    // Detour's data as it stands, for baking: equal navmeshes give equal bytes.
    std::string toBytes() const;

    const NavBuildSettings& settings() const { return settings_; }
    int polygonCount() const;
    int tileCount() const;

    // How far from the surface a point may lie and still count as on the navmesh.
    glm::vec3 searchExtents() const;

    // What agents build on.
    struct Point {
        NavPolyRef ref = 0;
        glm::vec3 position{0};
    };
    [[nodiscard]] std::optional<Point> nearest(const glm::vec3& point,
                                               const glm::vec3& halfExtents) const;

private:
    // Detour itself, for the agents' motion only: callers of the navmesh never see it.
    friend class NavAgentMotion;
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

    NavMesh(const NavBuildSettings& settings, dtNavMesh* mesh,
            const std::array<float, 64>& areaCosts);

    NavBuildSettings settings_;
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace bw
