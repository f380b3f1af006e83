/*
 * Checks the world-space boxes that colliders report and which rigidbody they belong to. The
 * bounds are read right after a change to shape, scale or rotation, without a physics step in
 * between, so they have to follow the current values. The second test builds a three-level
 * hierarchy and adds bodies to it from the top down.
 */
#include <gmock/gmock.h>

#include <glm/gtc/constants.hpp>

#include "engine/scene/scene_object.h"
#include "physics_fixture.h"

namespace bw::test {
namespace {

class ColliderBounds : public PhysicsTest {};

void expectBounds(const Bounds& b, const glm::vec3& min, const glm::vec3& max) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(b.min[axis], min[axis], 1e-4f) << "min " << axis;
        EXPECT_NEAR(b.max[axis], max[axis], 1e-4f) << "max " << axis;
    }
}

TEST_F(ColliderBounds, FollowShapeTransformAndScale) {
    SceneObject* o = object("Thing", {1, 2, 3});
    o->transform().setLocalScale({2, 1, 1});

    auto* b = o->addComponent<BoxCollider>();
    b->size = {1, 2, 3};
    b->center = {0.5f, 0, 0};
    // The x scale of 2 applies to size and centre alike: the box is 2 wide and its centre moves
    // from x = 1 to x = 2, so it spans 1 to 3. The other axes keep their sizes of 2 and 3.
    expectBounds(b->bounds(), {1, 1, 1.5f}, {3, 3, 4.5f});

    auto* s = o->addComponent<SphereCollider>();
    s->radius = 1;
    expectBounds(s->bounds(), {-1, 0, 1}, {3, 4, 5});  // the largest scale rounds it

    auto* c = o->addComponent<CapsuleCollider>();
    c->radius = 0.5f;
    c->height = 3;
    c->direction = CapsuleDirection::X;
    // The capsule lies along x, where its height of 3 is doubled to 6, so it reaches 3 to either
    // side of x = 1. Its radius follows the other axes and stays 0.5.
    expectBounds(c->bounds(), {-2, 1.5f, 2.5f}, {4, 2.5f, 3.5f});

    o->transform().setLocalScale({1, 1, 1});
    o->transform().setLocalEulerAngles({0, 90, 0});  // x turns into -z
    expectBounds(c->bounds(), {0.5f, 1.5f, 1.5f}, {1.5f, 2.5f, 4.5f});
    const float d = std::sqrt(2.0f);  // a 2 x 2 square turned 45 degrees reaches this far out
    o->transform().setLocalEulerAngles({0, 45, 0});
    b->size = {2, 2, 2};
    b->center = {0, 0, 0};
    expectBounds(b->bounds(), {1 - d, 1, 3 - d}, {1 + d, 3, 3 + d});
}

TEST_F(ColliderBounds, AttachedRigidbodyIsTheNearestBodyAbove) {
    SceneObject* root = object("Root", {0, 0, 0});
    SceneObject* arm = object("Arm", {0, 0, 0}, 0, root);
    SceneObject* hand = object("Hand", {0, 0, 0}, 0, arm);
    Collider* rootBox = box(root);
    Collider* handBox = box(hand);
    EXPECT_EQ(handBox->attachedRigidbody(), nullptr);
    Rigidbody* rootBody = root->addComponent<Rigidbody>();
    // The collider was there before the body, so adding a body must also reach colliders further
    // down.
    EXPECT_EQ(handBox->attachedRigidbody(), rootBody);
    Rigidbody* armBody = arm->addComponent<Rigidbody>();
    EXPECT_EQ(handBox->attachedRigidbody(), armBody);
    EXPECT_EQ(rootBox->attachedRigidbody(), rootBody);
    hand->transform().setParent(nullptr);
    steps();
    EXPECT_EQ(handBox->attachedRigidbody(), nullptr);
    // A disabled collider has no body either.
    handBox->setEnabled(false);
    EXPECT_EQ(handBox->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace bw::test
