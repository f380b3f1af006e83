/*
 * Loads a scene of bodies and colliders, compares the fields with the data and then steps the
 * world to see that those fields take effect. A second test sends position and rotation
 * constraints through their JSON codec and back. It also checks that a failed read leaves the
 * earlier value alone.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "physics_fixture.h"

namespace bw::test {
namespace {

class SceneData : public PhysicsTest {};

TEST_F(SceneData, BodiesAndCollidersLoadWithTheirFields) {
    ASSERT_TRUE(engine().scenes().loadNow("bodies"))
        << (Log::lines().empty() ? "" : Log::lines().back().text);
    SceneObject* crate = world().findObject("Crate");
    ASSERT_NE(crate, nullptr);
    auto* body = crate->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass, 2);
    EXPECT_FLOAT_EQ(body->drag, 0.5f);
    EXPECT_EQ(body->constraints,
              RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(crate->getComponent<BoxCollider>()->center, glm::vec3(0, 0.5f, 0));
    auto* sensor = world().findObject("Sensor")->getComponent<SphereCollider>();
    EXPECT_TRUE(sensor->isTrigger);
    EXPECT_FLOAT_EQ(sensor->radius, 2);
    auto* handle = world().findObject("Handle")->getComponent<CapsuleCollider>();
    EXPECT_EQ(handle->direction, CapsuleDirection::Z);
    // The handle has a different object from the crate, yet its collider belongs to the crate's
    // body.
    EXPECT_EQ(handle->attachedRigidbody(), body);

    // Pushes along the frozen axis, so the x check below fails if the constraint was loaded but
    // not obeyed.
    body->setVelocity({3, 0, 0});
    steps(100);
    EXPECT_FLOAT_EQ(crate->transform().position().x, 0) << "x is frozen";
    EXPECT_NEAR(crate->transform().position().y, 0, 0.02f) << "its box sits above its origin";
    EXPECT_EQ(sensor->attachedRigidbody(), body);
    // The query names all layers, so the sensor's own layer cannot hide it, and a trigger is found
    // like other colliders.
    EXPECT_THAT(physics().overlapSphere({0, 1.9f, 0}, 0.05f, LayerMask::all()),
                ::testing::Contains(static_cast<Collider*>(sensor)))
        << "the sensor moved down with the crate";
}

TEST_F(SceneData, ConstraintsWriteAsSingleAxes) {
    const Json written = FieldCodec<RigidbodyConstraints>::write(
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The combined FreezeRotation is written as its three axes, and reading those three gives the
    // combined value again.
    EXPECT_EQ(
        written,
        Json::parse(
            R"(["FreezePositionY", "FreezeRotationX", "FreezeRotationY", "FreezeRotationZ"])"));
    LoadContext ctx(&engine().content(), "scene.json");
    // Starts from None, so the value checked below can only have come from the read.
    RigidbodyConstraints read = RigidbodyConstraints::None;
    FieldCodec<RigidbodyConstraints>::read(read, written, ctx);
    EXPECT_EQ(read, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // FreezeAll is a valid name, but the unknown one beside it rejects the list. The field keeps
    // its earlier value and is not left half changed.
    FieldCodec<RigidbodyConstraints>::read(read, Json::parse(R"(["FreezeAll", "Wobbly"])"), ctx);
    EXPECT_TRUE(ctx.failed());
    EXPECT_EQ(read, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
}

}  // namespace
}  // namespace bw::test
