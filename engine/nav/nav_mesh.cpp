/*
 * Answers questions about a finished Detour navmesh: the nearest point, a ray along the surface, a
 * path. Detour works from polygon references, so world points are first snapped to a polygon
 * through nearest(), and a miss there settles the answer early. The object owns both the navmesh
 * and the query object. The const methods share that one query object and its search nodes, so
 * path searches must not run on it at the same time.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <type_traits>

#include "engine/nav/nav_system.h"
#include "engine/scene/engine.h"

namespace bw {

// Detour writes its references straight into NavPolyRef fields, so a Detour built with 64-bit
// references has to stop here.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>);

namespace {

constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathCorners = 256;

const float* floats(const glm::vec3& v) {
    return &v.x;
}

float groundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

}  // namespace

// Takes over `mesh`, which the destructor frees. The costs are copied into the filter, so the
// array need not outlive the call.
NavMesh::NavMesh(const NavBuildSettings& settings, dtNavMesh* mesh,
                 const std::array<float, 64>& areaCosts)
    : settings_(settings),
      mesh_(mesh),
      query_(dtAllocNavMeshQuery()),
      filter_(std::make_unique<dtQueryFilter>()) {
    query_->init(mesh_, kMaxSearchNodes);
    for (int area = 0; area < int(areaCosts.size()); ++area)
        filter_->setAreaCost(area, areaCosts[size_t(area)]);
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

const NavMesh* NavMesh::current() {
    if (!Engine::exists()) return nullptr;
    const NavSystem* system = engine().system<NavSystem>();
    return system ? system->navMesh() : nullptr;
}

glm::vec3 NavMesh::searchExtents() const {
    // The default radius 0.5 and height 2 give a box reaching 1 unit sideways and 2 units up and
    // down.
    const float across = std::max(1.0f, 2.0f * settings_.agentRadius);
    return {across, settings_.agentHeight, across};
}

std::optional<NavMesh::Point> NavMesh::nearest(const glm::vec3& point,
                                               const glm::vec3& halfExtents) const {
    Point p;
    const dtStatus status = query_->findNearestPoly(floats(point), floats(halfExtents),
                                                    filter_.get(), &p.ref, &p.position.x);
    // Detour reports success with reference 0 when the box holds no polygon, so both are tested.
    if (dtStatusFailed(status) || p.ref == 0) return std::nullopt;
    return p;
}

std::optional<NavHit> NavMesh::samplePosition(const glm::vec3& point, float maxDistance) const {
    // The box reaches past the sphere at its corners, hence the distance test below: with
    // maxDistance 1, a point 0.9 off in both x and z is 1.27 away and is refused. The lower limit
    // keeps the box from being empty at distance 0.
    const auto p = nearest(point, glm::vec3(std::max(maxDistance, 1e-3f)));
    if (!p) return std::nullopt;
    const float distance = glm::length(p->position - point);
    if (distance > maxDistance) return std::nullopt;
    return NavHit{p->position, distance};
}

NavRaycastHit NavMesh::raycast(const glm::vec3& from, const glm::vec3& to) const {
    const auto start = nearest(from, searchExtents());
    if (!start) return {true, from, glm::vec3(0), 0};
    float t = 0;
    NavRaycastHit hit;
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    query_->raycast(start->ref, floats(start->position), floats(to), filter_.get(), &t,
                    &hit.normal.x, visited, &visitedCount, kMaxPathPolys);
    // Detour sets t to FLT_MAX when nothing stops the ray. Otherwise t is the fraction of the way
    // covered: 0.25 of a ray 8 units long ends after 2.
    hit.hit = t != FLT_MAX;
    hit.position = hit.hit ? start->position + (to - start->position) * t : to;
    // The ray runs in the (x, z) plane, so the height comes from the last polygon it entered.
    if (visitedCount > 0)
        query_->getPolyHeight(visited[visitedCount - 1], floats(hit.position), &hit.position.y);
    hit.distance = groundDistance(start->position, hit.position);
    return hit;
}

NavPath NavMesh::findPath(const glm::vec3& from, const glm::vec3& to) const {
    const auto start = nearest(from, searchExtents());
    const auto end = nearest(to, searchExtents());
    if (!start || !end) return {};
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    query_->findPath(start->ref, end->ref, floats(start->position), floats(end->position),
                     filter_.get(), polys, &polyCount, kMaxPathPolys);
    if (polyCount == 0) return {};
    NavPath path;
    path.complete = polys[polyCount - 1] == end->ref;
    // A partial path ends on some other polygon, so the goal is pulled to the point of that
    // polygon closest to the wanted end.
    glm::vec3 goal = end->position;
    if (!path.complete)
        query_->closestPointOnPoly(polys[polyCount - 1], floats(end->position), &goal.x, nullptr);
    float corners[kMaxPathCorners * 3];
    int cornerCount = 0;
    query_->findStraightPath(floats(start->position), floats(goal), polys, polyCount, corners,
                             nullptr, nullptr, &cornerCount, kMaxPathCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

int NavMesh::polygonCount() const {
    // The const pointer selects Detour's public getTile; through mesh_ the private overload would
    // be chosen. Unused tile slots have no header.
    const dtNavMesh* mesh = mesh_;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh->getTile(i); tile->header)
            count += tile->header->polyCount;
    return count;
}

int NavMesh::tileCount() const {
    const dtNavMesh* mesh = mesh_;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (mesh->getTile(i)->header) ++count;
    return count;
}

}  // namespace bw
