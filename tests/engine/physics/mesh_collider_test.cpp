/*
 * Checks mesh colliders as triangle floors, as convex hulls on moving bodies, after edits to their
 * mesh and without a mesh of their own. Small meshes are built by hand from known corners, so
 * resting heights and ray hits can be worked out from their coordinates. Shapes are then dropped
 * on a floor or probed with downward rays.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_object.h"
#include "physics_fixture.h"

namespace bw::test {
namespace {

// A closed box from `lo` to `hi`, its triangles facing out.
MeshPtr boxMesh(const glm::vec3& lo, const glm::vec3& hi) {
    // The bits of a corner's index choose its side: bit 0 for x, bit 1 for y, bit 2 for z. Corner
    // 5 is binary 101, so it has high x, low y and high z.
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 8; ++i)
        mesh->positions.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    mesh->submeshes.push_back({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                               2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    return mesh;
}

// Two triangles spanning x and z in [-size, size] at y = 0.
MeshPtr groundMesh(float size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-size, 0, -size}, {size, 0, -size}, {-size, 0, size}, {size, 0, size}};
    // Both triangles are wound so that their normals point up, to +y.
    mesh->submeshes.push_back({0, 2, 1, 1, 2, 3});
    return mesh;
}

class MeshColliders : public PhysicsTest {
protected:
    MeshCollider* meshCollider(SceneObject* o, MeshPtr mesh, bool convex) {
        auto* c = o->addComponent<MeshCollider>();
        // Set after the component is added, so it replaces a mesh the collider may have taken from
        // its object.
        c->mesh = std::move(mesh);
        c->convex = convex;
        return c;
    }
};

TEST_F(MeshColliders, TriangleMeshFloorHoldsBodiesAndAnswersRays) {
    // Layer 3 is Floor, which is what lets the masked ray below find it.
    meshCollider(object("Ground", {0, 0, 0}, 3), groundMesh(20), false);
    Rigidbody* crate = dynamicBox("Crate", {0, 1, 0});
    steps(60);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    const auto hit =
        physics().raycast({{5, 5, 5}, {0, -1, 0}}, kUnlimited, LayerMask::fromNames({"Floor"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0, 1e-4f);
    // The sign is left open; the test asks just for a vertical normal.
    EXPECT_NEAR(std::abs(hit->normal.y), 1, 1e-4f);
}

TEST_F(MeshColliders, ConvexHullBodyRestsOnItsRealSurface) {
    floor();
    SceneObject* chunk = object("Chunk", {0, 2, 0});
    // Off its object's origin, like a cut half: the body turns about the mesh's middle.
    meshCollider(chunk, boxMesh({1, 0, 0}, {2, 1, 1}), true);
    Rigidbody* r = chunk->addComponent<Rigidbody>();
    // The mesh's middle is (1.5, 0.5, 0.5), and the object's height of 2 lifts it to (1.5, 2.5,
    // 0.5).
    EXPECT_NEAR(glm::distance(r->worldCenterOfMass(), glm::vec3(1.5f, 2.5f, 0.5f)), 0, 1e-3f);
    steps(80);
    EXPECT_NEAR(r->worldCenterOfMass().y, 0.5f, 0.01f);
    EXPECT_NEAR(chunk->getComponent<Collider>()->bounds().min.y, 0, 0.01f);
}

// Corners only: a hull needs no triangles.
MeshPtr pointMesh(std::vector<glm::vec3> points) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = std::move(points);
    return mesh;
}

// More corners than a hull body keeps, so the shape is resampled.
std::vector<glm::vec3> ballPoints(float radius, int rings, int perRing) {
    std::vector<glm::vec3> out{{0, radius, 0}, {0, -radius, 0}};
    // Starts at 1 and stops before rings, because the first and last ring would shrink onto the
    // two poles already in the list. With 10 rings of 16 that makes 2 + 9 * 16 = 146 points.
    for (int r = 1; r < rings; ++r) {
        const float up = glm::pi<float>() * float(r) / float(rings);
        for (int k = 0; k < perRing; ++k) {
            const float around = 2 * glm::pi<float>() * float(k) / float(perRing);
            out.push_back(radius * glm::vec3(std::sin(up) * std::cos(around), std::cos(up),
                                             std::sin(up) * std::sin(around)));
        }
    }
    return out;
}

// Corners where three, four or more faces meet, sharp and blunt: each hull must settle with its
// lowest point on the floor, neither floating on the collision margin nor sunk into it.
TEST_F(MeshColliders, HullBodiesOfEveryCornerKindRestOnTheirRealSurface) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
    };
    const std::vector<Case> cases = {
        {"tetrahedron", {{-0.4f, 0, -0.3f}, {0.4f, 0, -0.3f}, {0, 0, 0.4f}, {0, 0.3f, 0}}},
        {"wedge",
         {{-0.5f, 0, -0.2f},
          {0.5f, 0, -0.2f},
          {-0.5f, 0, 0.2f},
          {0.5f, 0, 0.2f},
          {-0.5f, 0.08f, 0},
          {0.5f, 0.08f, 0}}},
        {"pyramid",
         {{-0.3f, 0, -0.3f}, {0.3f, 0, -0.3f}, {-0.3f, 0, 0.3f}, {0.3f, 0, 0.3f}, {0, 0.5f, 0}}},
        {"ball", ballPoints(0.25f, 10, 16)},
    };
    floor();
    std::vector<MeshCollider*> hulls;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Spaced 3 m apart so the hulls cannot touch. At height 0.3 the ball, of radius 0.25,
        // starts 0.05 above the floor.
        SceneObject* chunk = object(cases[i].name, {3.0f * float(i), 0.3f, 0});
        hulls.push_back(meshCollider(chunk, pointMesh(cases[i].points), true));
        chunk->addComponent<Rigidbody>();
    }
    steps(150);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Measured from the original corners through the object's transform, not from the
        // collider's bounds, so a margin or a resampled shape cannot hide a gap.
        float lowest = 1e9f;
        for (const glm::vec3& p : cases[i].points)
            lowest = std::min(lowest, hulls[i]->transform().transformPoint(p).y);
        EXPECT_NEAR(lowest, 0, 0.005f) << cases[i].name;
    }
}

TEST_F(MeshColliders, MovedMeshesCollideAsTheirHull) {
    floor();
    SceneObject* chunk = object("Chunk", {0, 2, 0});
    // Not marked convex, yet it gets a Rigidbody: the collider then has to fall back to the hull
    // and say so in the log.
    meshCollider(chunk, boxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), false);
    chunk->addComponent<Rigidbody>();
    steps(60);
    EXPECT_NEAR(chunk->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(Log::contains("collides as its convex hull"));
}

TEST_F(MeshColliders, EditedMeshReshapesTheCollider) {
    MeshPtr mesh = boxMesh({-1, -1, -1}, {1, 1, 1});
    // The collider shares this mesh, so the edit below reaches it without assigning the mesh
    // again.
    meshCollider(object("Rock", {0, 0, 0}), mesh, true);
    const Ray down{{0, 10, 0}, {0, -1, 0}};
    EXPECT_NEAR(physics().raycast(down)->point.y, 1, 0.02f);
    for (glm::vec3& p : mesh->positions) p.y *= 3;
    // Positions are edited in place, and this call is what announces it. The top then moves from 1
    // to 3.
    mesh->changed();
    EXPECT_NEAR(physics().raycast(down)->point.y, 3, 0.02f);
}

TEST_F(MeshColliders, WithoutAMeshTheyTakeTheirObjectsOrCollideWithNothing) {
    SceneObject* bare = object("Bare", {0, 0, 0});
    // With no mesh set and none on the object, the collider stays empty instead of failing, and
    // the ray passes through.
    MeshCollider* empty = bare->addComponent<MeshCollider>();
    EXPECT_FALSE(physics().raycast({{0, 10, 0}, {0, -1, 0}}).has_value());
    EXPECT_EQ(empty->mesh, nullptr);

    SceneObject* dressed = object("Dressed", {5, 0, 0});
    const MeshPtr drawn = boxMesh({-1, -1, -1}, {1, 1, 1});
    // The filter has its mesh before the collider is added, so the collider can take it over; the
    // check is for the same mesh, not an equal copy.
    dressed->addComponent<MeshFilter>()->setSharedMesh(drawn);
    EXPECT_EQ(dressed->addComponent<MeshCollider>()->mesh, drawn);
    EXPECT_TRUE(physics().raycast({{5, 10, 0}, {0, -1, 0}}).has_value());
}

}  // namespace
}  // namespace bw::test
