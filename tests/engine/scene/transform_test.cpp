/*
 * Checks pose composition along parent chains, reparenting, and the rotation and stepping helpers
 * behind them. The fixture tests build small hierarchies in the fixture's world, write local or
 * world values, then compare the world pose read back. The remaining tests call the maths helpers
 * directly and need no engine. Rotations are mostly compared by where they send a direction, so a
 * quaternion and its negation count as equal.
 */
#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace bw::test {
namespace {

// A failure is reported at this line rather than the caller's, so the actual point is printed to
// tell which check broke.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f) << a.x << "," << a.y << "," << a.z;
}

class Transforms : public EngineTest {};

TEST_F(Transforms, WorldPoseFollowsTheParentChain) {
    Transform& root = world().createObject("Root")->transform();
    Transform& arm = world().createObject("Arm", &root)->transform();
    Transform& hand = world().createObject("Hand", &arm)->transform();
    root.setPosition({10, 0, 0});
    root.setEulerAngles({0, 90, 0});
    root.setLocalScale(glm::vec3(2));
    arm.setLocalPosition({0, 0, 1});
    hand.setLocalPosition({1, 0, 0});
    expectNear(arm.position(), {12, 0, 0});  // forward of a 90-degree turn is +X, scaled by 2
    // One unit along the hand's local X points to -Z after the 90-degree turn and doubles with the
    // root's scale: (12, 0, 0) becomes (12, 0, -2).
    expectNear(hand.position(), {12, 0, -2});
    expectNear(hand.forward(), {1, 0, 0});
    expectNear(hand.inverseTransformPoint(hand.position()), {0, 0, 0});

    root.setPosition({0, 0, 0});
    expectNear(hand.position(), {2, 0, -2});  // a parent move reaches cached descendants
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAsked) {
    Transform& a = world().createObject("A")->transform();
    Transform& b = world().createObject("B")->transform();
    a.setPosition({5, 0, 0});
    a.setEulerAngles({0, 45, 0});
    b.setPosition({1, 2, 3});
    b.setParent(&a);
    expectNear(b.position(), {1, 2, 3});
    EXPECT_EQ(world().roots().size(), 1u);
    // Passing false keeps the local numbers instead of the world pose, so b may jump here and when
    // it is parented again.
    b.setParent(nullptr, false);
    EXPECT_EQ(world().roots().size(), 2u);
    b.setParent(&a, false);
    expectNear(b.position(), a.transformPoint(b.localPosition()));
    a.setParent(&b);  // a cycle is refused
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
    SceneObject* off = world().createObject("Off");
    off->setActive(false);
    SceneObject* o = world().createObject("O");
    addProbe(o, "o");
    o->transform().setParent(&off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    // The object was active when the probe was added, so moving it must send exactly one disable.
    EXPECT_EQ(entries("o:disable").size(), 1u);
}

TEST(EulerAngles, RoundTripAndAxisConventions) {
    const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},   {0, 270, 0},
                               {10, 20, 30}, {350, 45, 5}, {0, 0, 90}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = quatFromEuler(e);
        const glm::quat back = quatFromEuler(eulerFromQuat(q));
        // Euler angles may come back in another form, such as -10 for 350, so rotations are
        // compared; the absolute value accepts q and -q.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    expectNear(quatFromEuler({0, 90, 0}) * kForward, kRight);
    expectNear(quatFromEuler({90, 0, 0}) * kForward, -kUp);
    expectNear(lookRotation({0, 0, -1}) * kForward, {0, 0, -1});
}

TEST(TowardsSteps, StopAtTheTargetAndTakeTheShortWayRound) {
    expectNear(moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    expectNear(moveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});  // never past it
    // With no distance left there is no direction to normalize, and dividing by that zero length
    // would give NaN.
    expectNear(moveTowards({2, 2, 2}, {2, 2, 2}, 0), {2, 2, 2});

    const glm::quat from = quatFromEuler({0, 350, 0});
    const glm::quat to = quatFromEuler({0, 20, 0});
    // 30 degrees apart across 0: ten degrees brings it to 0, not to 340.
    expectNear(rotateTowards(from, to, 10) * kForward, quatFromEuler({0, 0, 0}) * kForward);
    expectNear(rotateTowards(from, to, 90) * kForward, to * kForward);
    // Negating the target flips the sign of its dot product with the start, so this pair of checks
    // covers both signs.
    expectNear(rotateTowards(from, -to, 90) * kForward, to * kForward);  // the same rotation
}

}  // namespace
}  // namespace bw::test
