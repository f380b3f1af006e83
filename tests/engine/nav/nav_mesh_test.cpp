/*
 * Builds navmeshes straight from small hand-made geometry, with no engine or scene, and asks them
 * for nearest points, paths and raycasts. The helpers put down floors to walk on and pillars that
 * block, so the expected numbers follow from their sizes and from the build settings. Each test
 * fills a NavGeometry, builds a mesh from it and checks for null before asking it anything, as a
 * build with nothing to walk on returns null. The last test mixes in numbers that are not usable
 * and expects the same mesh as without them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/base/log.h"

namespace bw {
namespace {

// The turn is applied first and the move second, so a shape turns about its own origin and not
// about the world's.
glm::mat4 place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0)) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(quatFromEuler(eulerDegrees));
}

// A slab whose top is at y = 0.
void addFloor(NavGeometry& g, const glm::vec3& center, float width, float depth) {
    // The box is 1 thick and its centre is lowered by half of that: for a centre at y = 0 it fills
    // y from -1 to 0. A failed ASSERT here leaves only this helper, and the test goes on.
    ASSERT_TRUE(
        g.addBox(place(center + glm::vec3(0, -0.5f, 0)), glm::vec3(0), {width, 1, depth}, true));
}

// Stands on the floor from y = 0 to y = 2 for a centre at y = 0. The last argument marks it as not
// walkable, so its flat top is no ground either.
void addPillar(NavGeometry& g, const glm::vec3& center, float side) {
    ASSERT_TRUE(g.addBox(place(center + glm::vec3(0, 1, 0)), glm::vec3(0), {side, 2, side}, false));
}

// A path with fewer than two corners has length 0.
float length(const NavPath& path) {
    float total = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        total += glm::distance(path.corners[i - 1], path.corners[i]);
    return total;
}

class NavMeshBuild : public ::testing::Test {
protected:
    NavMeshBuild() { Log::setEcho(false); }
    // Made anew for each test, so a test may change it without touching the others.
    NavBuildSettings settings;
};

TEST_F(NavMeshBuild, NothingToStandOnGivesNoNavMesh) {
    NavGeometry g;
    EXPECT_EQ(NavMesh::build(g, settings), nullptr);
    addPillar(g, glm::vec3(0), 2);
    // The pillar's top is flat, so only its walkable flag keeps a navmesh from being made.
    EXPECT_EQ(NavMesh::build(g, settings), nullptr);
}

TEST_F(NavMeshBuild, SamplesTheNearestPointWithinReach) {
    NavGeometry g;
    addFloor(g, glm::vec3(0), 20, 20);
    const auto mesh = NavMesh::build(g, settings);
    ASSERT_NE(mesh, nullptr);
    struct Case {
        glm::vec3 point;
        float maxDistance;
        bool found;
    };
    // The first point is 1 above the floor and within its reach of 2, the second is 5 above and
    // out of reach. The third lies 20 past the edge at x = 10. The last is over the floor but only
    // 0.1 from the edge, inside the eroded strip, so the nearest point is a little way inward.
    for (const Case& c : {Case{{3, 1, 2}, 2, true}, Case{{3, 5, 2}, 2, false},
                          Case{{30, 0, 0}, 2, false}, Case{{9.9f, 0, 0}, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        const auto hit = mesh->samplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_NEAR(hit->position.y, 0, settings.cellHeight * 1.5f);
        EXPECT_LE(hit->distance, c.maxDistance);
        // The floor's edge is eroded by the agent radius.
        EXPECT_LE(std::abs(hit->position.x), 10 - settings.agentRadius + 1e-3f);
    }
}

TEST_F(NavMeshBuild, OnlyFacesFlatterThanTheMaxSlopeAreWalkable) {
    const std::vector<glm::vec3> quad = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // This winding makes the normals point up: for corners 0, 3 and 2 the cross product of the two
    // edges is along +y.
    const std::vector<int> upward = {0, 3, 2, 0, 2, 1};
    struct Case {
        float tilt;
        bool walkable;
    };
    // At 180 degrees the quad is as flat as at 0 but faces down, which shows that the side counts
    // as well as the slope.
    for (const Case& c : {Case{0, true}, Case{30, true}, Case{60, false}, Case{180, false}}) {
        SCOPED_TRACE(c.tilt);
        NavGeometry g;
        ASSERT_TRUE(g.addMesh(place(glm::vec3(0), {c.tilt, 0, 0}), quad, upward, true));
        EXPECT_EQ(NavMesh::build(g, settings) != nullptr, c.walkable);
    }
}

TEST_F(NavMeshBuild, ObstaclesCarveTheFloorByTheAgentRadius) {
    NavGeometry g;
    addFloor(g, glm::vec3(0), 20, 20);
    addPillar(g, glm::vec3(0), 4);
    const auto mesh = NavMesh::build(g, settings);
    ASSERT_NE(mesh, nullptr);

    const auto hit = mesh->samplePosition({0, 0, 0}, 5);
    ASSERT_TRUE(hit);
    // The pillar's half width is 2 and the agent's radius is added to it; one cell is allowed for
    // rounding to the grid.
    const float clearance = 2 + settings.agentRadius - settings.cellSize;
    // The pillar is square, so a point is clear of it as soon as either coordinate is far enough
    // out.
    EXPECT_GE(std::max(std::abs(hit->position.x), std::abs(hit->position.z)), clearance);

    const NavPath path = mesh->findPath({0, 0, -6}, {0, 0, 6});
    ASSERT_TRUE(path.complete);
    // The straight line is 12 long and runs through the pillar, so a path that goes round must be
    // longer.
    EXPECT_GT(length(path), 12.5f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (float t = 0; t <= 1; t += 0.05f) {
            // Each leg is tested at about twenty points, not just at its corners, as a leg between
            // two good corners could still cut across the pillar.
            const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
            EXPECT_FALSE(std::abs(p.x) < 2 && std::abs(p.z) < 2) << p.x << "," << p.z;
        }
}

TEST_F(NavMeshBuild, RaycastStopsAtTheCarvedEdge) {
    NavGeometry g;
    addFloor(g, glm::vec3(0), 20, 20);
    addPillar(g, glm::vec3(0), 4);
    const auto mesh = NavMesh::build(g, settings);
    ASSERT_NE(mesh, nullptr);

    const NavRaycastHit blocked = mesh->raycast({0, 0, -6}, {0, 0, 6});
    EXPECT_TRUE(blocked.hit);
    EXPECT_LT(blocked.position.z, -2.0f);
    // The ray starts at z = -6 and runs along z, so a stop at z = -2.5 would mean a distance of
    // 3.5.
    EXPECT_NEAR(blocked.distance, 6 + blocked.position.z, 1e-3f);
    // The normal points back towards where the ray came from.
    EXPECT_LT(blocked.normal.z, -0.9f);

    // Runs beside the pillar, 4 away from its side at x = -2, over the full 12 units.
    const NavRaycastHit clear = mesh->raycast({-6, 0, -6}, {-6, 0, 6});
    EXPECT_FALSE(clear.hit);
    EXPECT_NEAR(clear.distance, 12, 1e-3f);
}

TEST_F(NavMeshBuild, TilesFindTheSamePathsAsOneMesh) {
    NavGeometry g;
    addFloor(g, glm::vec3(0), 40, 20);
    // Both pillars stand across the line from start to goal, so each path has to bend around them.
    addPillar(g, {-8, 0, 0}, 3);
    addPillar(g, {7, 0, 2}, 5);
    const auto single = NavMesh::build(g, settings);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->tileCount(), 1);
    const NavPath reference = single->findPath({-18, 0, 0}, {18, 0, 1});
    ASSERT_TRUE(reference.complete);

    for (int tileSize : {16, 48}) {
        SCOPED_TRACE(tileSize);
        settings.tileSize = tileSize;
        const auto tiled = NavMesh::build(g, settings);
        ASSERT_NE(tiled, nullptr);
        EXPECT_GT(tiled->tileCount(), 1);
        const NavPath path = tiled->findPath({-18, 0, 0}, {18, 0, 1});
        ASSERT_TRUE(path.complete);
        // Other polygons give A* other corridors: close, not equal.
        EXPECT_NEAR(length(path), length(reference), 0.05f * length(reference));
    }
}

// Two floors with a 2 unit gap along x.
NavGeometry gapGeometry() {
    NavGeometry g;
    // Each floor is 9 wide about x = -5.5 or 5.5, so they reach from -10 to -1 and from 1 to 10.
    addFloor(g, {-5.5f, 0, 0}, 9, 6);
    addFloor(g, {5.5f, 0, 0}, 9, 6);
    return g;
}

TEST_F(NavMeshBuild, LinksJoinFloorsInTheirDirection) {
    const glm::vec3 near(-5, 0, 0), far(5, 0, 0);
    struct Case {
        bool linked;
        bool bidirectional;
        bool fromNear;
        bool complete;
    };
    // In turn: no link, a one-way link along its direction, the same link against it, and a
    // two-way link from its far end.
    for (const Case& c : {Case{false, false, true, false}, Case{true, false, true, true},
                          Case{true, false, false, false}, Case{true, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.linked << c.bidirectional << c.fromNear);
        NavGeometry g = gapGeometry();
        // The ends lie 0.3 in from the floors' edges at x = -1 and x = 1.
        if (c.linked) g.links.push_back({{-1.3f, 0, 0}, {1.3f, 0, 0}, c.bidirectional, 1});
        const auto mesh = NavMesh::build(g, settings);
        ASSERT_NE(mesh, nullptr);
        const NavPath path = c.fromNear ? mesh->findPath(near, far) : mesh->findPath(far, near);
        EXPECT_EQ(path.complete, c.complete);
    }
}

TEST_F(NavMeshBuild, CostlyLinksAreWalkedAround) {
    NavGeometry g = gapGeometry();
    // A long way round: up both sides and across a bridge far off in +z.
    addFloor(g, {-8, 0, 7}, 4, 8);
    // The side strips overlap the bridge between z = 10 and z = 11, so the way round has no gap.
    addFloor(g, {8, 0, 7}, 4, 8);
    addFloor(g, {0, 0, 12}, 20, 4);
    for (float cost : {1.0f, 50.0f}) {
        SCOPED_TRACE(cost);
        // Assigned, not added, so each round has one link with its own cost.
        g.links = {{{-1.3f, 0, 0}, {1.3f, 0, 0}, true, cost}};
        const auto mesh = NavMesh::build(g, settings);
        ASSERT_NE(mesh, nullptr);
        const NavPath path = mesh->findPath({-3, 0, 0}, {3, 0, 0});
        ASSERT_TRUE(path.complete);
        // Over the link the way is about 6 units. The way round, past the inner corners at z = 3
        // and z = 10, is more than 34, so the two limits cannot be mistaken for each other.
        if (cost == 1)
            EXPECT_LT(length(path), 10);
        else
            EXPECT_GT(length(path), 20);
    }
}

// Geometry that went wrong upstream (a NaN position, an overflowed scale) is left out of the
// build, which goes on with the rest and says what it skipped.
TEST_F(NavMeshBuild, GeometryThatIsNotFiniteIsSkipped) {
    NavGeometry clean;
    addFloor(clean, glm::vec3(0), 20, 20);
    const auto expected = NavMesh::build(clean, settings);
    ASSERT_NE(expected, nullptr);
    // The last value is finite, but far too large for a place in the world, and it is skipped like
    // the others.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -1e30f}) {
        SCOPED_TRACE(bad);
        // Otherwise the message of the round before would satisfy the check at the end.
        Log::clear();
        NavGeometry g = clean;
        // A box is 12 triangles, and its position spoils all of them. The carve and the link below
        // each have a single bad number, which is enough to drop them whole.
        ASSERT_TRUE(g.addBox(place({bad, 0, 0}), glm::vec3(0), {4, 1, 4}, true));
        g.carves.push_back({{{0, 0}, {1, bad}, {1, 1}}, 0, 2});
        g.links.push_back({{-1, 0, 0}, {bad, 0, 0}, true, 1});
        const auto mesh = NavMesh::build(g, settings);
        ASSERT_NE(mesh, nullptr);
        // The same polygon count as the clean floor's shows that nothing of the bad input got in.
        EXPECT_EQ(mesh->polygonCount(), expected->polygonCount());
        EXPECT_TRUE(mesh->findPath({-8, 0, -8}, {8, 0, 8}).complete);
        EXPECT_TRUE(Log::contains("Navmesh input: skipped 12 triangles, 1 carves and 1 links"));
    }
}

}  // namespace
}  // namespace bw
