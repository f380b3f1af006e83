/*
 * Cuts objects in a running engine with world-space planes and checks what takes their place. One
 * fixture builds a rigid barrel and the one derived from it a skinned character; a cut gives two
 * halves, or an empty result when the plane misses. The halves can be inspected as soon as cut()
 * returns, but the original is checked for removal only after a frame has run. Objects live in the
 * engine's world, so tests hold a Ref wherever one may disappear under them.
 */
#include "engine/slice/sliceable.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/base/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/slice/internal/mesh_volume.h"
#include "slice_test_meshes.h"

namespace bw::test {
namespace {

// An engine with physics on the slice fixtures, and a cuttable barrel in a group: a sphere with
// one material, a body of mass 2 moving along +X, turned and placed away from the origin.
class SliceableTest : public ::testing::Test {
protected:
    SliceableTest() {
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/slice/content";
        engine_ = std::make_unique<Engine>(options);
        installPhysics(*engine_);
        group_ = world().createObject("Group");
        group_->transform().setLocalPosition({3, 1, 0});
    }

    World& world() { return engine_->world(); }
    // Each step is 0.02 s, so ten frames cover 0.2 s of motion.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 50.0f);
    }

    // The group stands at (3, 1, 0) and the barrel at (0, 2, 0) inside it, so the barrel's centre
    // is at (3, 3, 0) in the world, which is where tests aim their planes. With the offset and the
    // tilt, a cut that took the world plane for a local one would split the mesh in the wrong
    // place. Tag, layer, mass and velocity get distinctive values because the halves are checked
    // for them.
    Sliceable* barrel() {
        SceneObject* o = world().createObject("Barrel", &group_->transform());
        o->tag = "Enemy";
        o->setLayer(7);
        o->transform().setLocalPosition({0, 2, 0});
        o->transform().setLocalEulerAngles({0, 0, 40});
        o->addComponent<MeshFilter>()->setSharedMesh(
            std::make_shared<Mesh>(sphereMesh(0.5f, 24, 12)));
        auto* renderer = o->addComponent<MeshRenderer>();
        renderer->sharedMaterials = {std::make_shared<Material>()};
        auto* body = o->addComponent<Rigidbody>();
        body->mass = 2;
        body->useGravity = false;
        body->setVelocity({1, 0, 0});
        return o->addComponent<Sliceable>();
    }

    // Checks neither pointer, so the object must have a MeshFilter that holds a mesh. The result
    // is a reference, not a copy: don't use it once that mesh may be gone.
    static const Mesh& meshOf(const SceneObject& o) {
        return *o.getComponent<MeshFilter>()->sharedMesh();
    }

    // Owns the world that group_ points into, so group_ is good only as long as this engine lives.
    std::unique_ptr<Engine> engine_;
    SceneObject* group_ = nullptr;
};

TEST_F(SliceableTest, ACutMakesTwoFallingBodiesInPlaceOfTheObject) {
    Sliceable* sliceable = barrel();
    sliceable->insideColour = {1, 0, 0, 1};
    sliceable->cutForceMultiplier = 2;
    // Taken before the cut, since this handle is how the test later sees that the object is gone.
    const Ref<SceneObject> original = &sliceable->object();
    // The point lies 0.1 to the right of the barrel's centre, so the plane passes just off the
    // middle and the two volumes differ slightly. Equal halves would not show whether mass follows
    // volume.
    const Plane plane = Plane::fromPointNormal({3.1f, 3, 0}, {0.2f, 1, 0.1f});

    const SliceHalves halves = sliceable->cut(plane);
    ASSERT_TRUE(halves);
    // Index 0 is the half above the plane and index 1 the half below, the same order as the loop
    // and the ratio further down.
    double volumes[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject& half = *(i == 0 ? halves.above : halves.below);
        SCOPED_TRACE(half.name);
        EXPECT_EQ(half.parentObject(), group_);
        EXPECT_EQ(half.tag, "Enemy");
        EXPECT_EQ(half.layer(), 7);
        EXPECT_EQ(half.name, "Barrel half");

        const Mesh& mesh = meshOf(half);
        EXPECT_EQ(closedSurfaceFault(mesh), "");
        volumes[i] = meshVolume(mesh);
        // The world plane reached the mesh's own space: each half lies on its side.
        for (const glm::vec3& p : mesh.positions) {
            const float d = plane.signedDistance(half.transform().transformPoint(p));
            // The small tolerance admits vertices lying on the cut itself, whose distance is zero
            // but for rounding.
            ASSERT_TRUE(i == 0 ? d > -1e-4f : d < 1e-4f) << d;
        }
        // Slot 0 keeps the barrel's one material and slot 1 holds the cut face, painted in
        // insideColour.
        ASSERT_EQ(mesh.submeshes.size(), 2u);
        const auto& materials = half.getComponent<MeshRenderer>()->sharedMaterials;
        ASSERT_EQ(materials.size(), 2u);
        EXPECT_EQ(materials[1]->colour(), glm::vec4(1, 0, 0, 1));

        const auto* collider = half.getComponent<MeshCollider>();
        ASSERT_TRUE(collider && collider->convex && collider->mesh);
        // Four points are the fewest that can span a solid hull; the upper limit keeps the
        // collider small however dense the mesh is.
        EXPECT_GE(collider->mesh->positions.size(), 4u);
        EXPECT_LE(collider->mesh->positions.size(), Sliceable::kMaxHullPoints);

        // Each half carries its own Sliceable with the settings handed on. Its insideSlot names
        // the existing cut-face slot, so a further cut can fill that one instead of adding a
        // third.
        const auto* again = half.getComponent<Sliceable>();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->insideSlot, 1);
        EXPECT_EQ(again->cutForceMultiplier, 2);
    }
    // Mass split by volume; the old velocity kept, plus a push apart along the normal.
    auto* above = halves.above->getComponent<Rigidbody>();
    auto* below = halves.below->getComponent<Rigidbody>();
    EXPECT_NEAR(above->mass + below->mass, 2, 1e-5);
    EXPECT_NEAR(above->mass / below->mass, volumes[0] / volumes[1], 1e-4);
    const glm::vec3 n = glm::normalize(plane.normal);
    // The factor 2 is the cutForceMultiplier set above. The halves get this push in opposite
    // directions, so they part at twice its speed.
    const float push = 2 * Sliceable::kSeparationSpeed;
    EXPECT_NEAR(glm::distance(above->velocity(), glm::vec3(1, 0, 0) + push * n), 0, 1e-4);
    EXPECT_NEAR(glm::distance(below->velocity(), glm::vec3(1, 0, 0) - push * n), 0, 1e-4);

    // Up to here the original may still exist; after one frame its handle must read as empty while
    // both halves live on.
    frames();
    EXPECT_FALSE(original);
    ASSERT_TRUE(halves.above && halves.below);
    const float apart =
        glm::distance(halves.above->transform().position(), halves.below->transform().position());
    frames(10);
    EXPECT_GT(
        glm::distance(halves.above->transform().position(), halves.below->transform().position()),
        apart + 0.1f);
}

TEST_F(SliceableTest, HalvesCanBeCutAgainAndAgain) {
    // A Ref rather than a pointer, because the piece being cut is replaced on each pass.
    Ref<SceneObject> piece = &barrel()->object();
    for (int i = 0; i < 6; ++i) {
        // Aiming at the centre of the piece's own bounds keeps the plane on target however small
        // and far away the piece has become.
        const glm::vec3 centre =
            piece->transform().transformPoint(meshOf(*piece).bounds().center());
        // Turns the plane from cut to cut: the first normal is (0, 1, 1) before scaling, since sin
        // 0 is 0 and cos 0 is 1.
        const glm::vec3 normal =
            glm::normalize(glm::vec3(std::sin(float(i)), 1, std::cos(2.0f * i)));
        const SliceHalves halves =
            piece->getComponent<Sliceable>()->cut(Plane::fromPointNormal(centre, normal));
        ASSERT_TRUE(halves) << "cut " << i;
        frames();
        for (const Ref<SceneObject>& half : {halves.above, halves.below}) {
            EXPECT_EQ(meshOf(*half).submeshes.size(), 2u) << "the inside slot is reused";
            EXPECT_EQ(half->getComponent<MeshRenderer>()->sharedMaterials.size(), 2u);
            EXPECT_EQ(closedSurfaceFault(meshOf(*half)), "");
        }
        piece = halves.below;
    }
    // Every split by volume: the last piece weighs its share of the whole.
    const double share = meshVolume(meshOf(*piece)) / meshVolume(sphereMesh(0.5f, 24, 12));
    // The tolerance is a thousandth of the expected mass, not a fixed amount, because the last of
    // six cuts leaves a light piece.
    EXPECT_NEAR(piece->getComponent<Rigidbody>()->mass, 2 * share, 1e-3 * 2 * share);
}

TEST_F(SliceableTest, AMissChangesNothing) {
    Sliceable* sliceable = barrel();
    const Ref<SceneObject> original = &sliceable->object();
    // The barrel reaches up to about y = 3.5, far below this plane at y = 10.
    EXPECT_FALSE(sliceable->cut(Plane::fromPointNormal({0, 10, 0}, {0, 1, 0})));
    frames();
    ASSERT_TRUE(original);
    EXPECT_EQ(world().findComponents<Sliceable>().size(), 1u);
}

// The fixture "dummy": a torso capsule, a head sphere and an arm capsule sunk into the torso.
class SkinnedSliceTest : public SliceableTest {
protected:
    // The character's name is set before the component joins the object, so it is in place for
    // anything that happens on joining. The frame at the end runs before the test bodies, which
    // therefore start with a character that has been through an update.
    SkinnedSliceTest() {
        SceneObject* o = world().createObject("Dummy", &group_->transform());
        auto character = std::make_unique<SkinnedCharacter>();
        character->character = "dummy";
        o->addComponent(std::move(character));
        sliceable_ = o->addComponent<Sliceable>();
        frames();
    }
    Sliceable* sliceable_ = nullptr;
};

TEST_F(SkinnedSliceTest, ASkinnedBodyIsBakedAndCutThroughItsOverlappingParts) {
    // Through the shoulder, where the arm sits inside the torso.
    const glm::vec3 shoulder = sliceable_->transform().transformPoint({0.15f, 1.5f, 0});
    const SliceHalves halves =
        sliceable_->cut(Plane::fromPointNormal(shoulder, glm::vec3(1, 0.1f, 0)));
    ASSERT_TRUE(halves);
    for (const Ref<SceneObject>& half : {halves.above, halves.below}) {
        const Mesh& mesh = meshOf(*half);
        EXPECT_EQ(closedSurfaceFault(mesh), "");
        EXPECT_GT(meshVolume(mesh), 0);
        const size_t capSlot = mesh.submeshes.size() - 1;
        // A disk has Euler number 1 and a ring 0, so for disks the sum equals the number of
        // pieces. Two disks give 2 and 2; if one had a hole, it would be 1 against 2.
        EXPECT_EQ(topology(mesh, capSlot).euler, topology(mesh, capSlot).components)
            << "every cap piece a disk: no part punched a hole in another";
    }
    frames();
    // The halves are plain meshes, so no skinned renderer may outlive the cut body.
    EXPECT_TRUE(world().findComponents<SkinnedMeshRenderer>().empty());
}

TEST_F(SkinnedSliceTest, AMissLeavesTheBodyAnimated) {
    EXPECT_FALSE(sliceable_->cut(Plane::fromPointNormal({0, 50, 0}, {0, 1, 0})));
    frames();
    // One renderer for each of the three parts, and no MeshFilter: a miss must not leave a baked
    // mesh behind.
    EXPECT_EQ(world().findComponents<SkinnedMeshRenderer>().size(), 3u);
    EXPECT_EQ(sliceable_->object().getComponent<MeshFilter>(), nullptr);
}

}  // namespace
}  // namespace bw::test
