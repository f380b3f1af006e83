/*
 * Checks what becomes of a joint when something it depends on is disabled, removed, swapped or
 * torn down while the simulation runs. The fixture hangs a bar from a kinematic hook; the tests
 * step until the joint stands, take one part away, step again and judge by where the bar ends up.
 * Removals can free the very objects the fixture points to, so what may be read afterwards depends
 * on what was taken. The last test rebuilds the engine twice to compare a swinging chain exactly.
 */
#include <functional>

#include "engine/scene/world.h"
#include "joint_fixture.h"

namespace bw::test {
namespace {

// A weight hanging from a kinematic hook by a hinge, and a way to take one part of it away.
class JointLifetime : public JointTest {
protected:
    // The weight's middle is at x = 0.5, so its left end, where the joint sits, starts at (0, 3,
    // 0), the hook's own centre.
    JointLifetime() {
        SceneObject* hook = object("Hook", {0, 3, 0});
        box(hook, {0.2f, 0.2f, 0.2f});
        hookBody_ = hook->addComponent<Rigidbody>();
        hookBody_->isKinematic = true;
        weight_ = bar("Weight", {0.5f, 3, 0});
        joint_ = joint(weight_, JointKind::Hinge, hookBody_);
        joint_->useLimits = false;
    }

public:
    // Public because the functions in the Removal table are not members and could not reach the
    // protected fields.
    Rigidbody* hook() { return hookBody_; }
    Rigidbody* weight() { return weight_; }
    Joint* hinge() { return joint_; }

protected:
    Rigidbody* hookBody_;
    Rigidbody* weight_;
    Joint* joint_;
};

struct Removal {
    const char* name;
    std::function<void(JointLifetime&, World&)> take;
    std::function<void(JointLifetime&)> giveBack;  // empty when it cannot come back
    bool weightFalls = true;                       // it still has a body of its own
};

class JointRemoval : public JointLifetime, public ::testing::WithParamInterface<Removal> {};

// The weight falls free once the joint is gone: a constraint left behind would hold it, or touch
// a freed body (which ASan reports).
TEST_P(JointRemoval, TheConstraintGoesWithEitherSide) {
    // The joint has to be standing first, or the later check that it is gone would prove nothing.
    steps(5);
    ASSERT_TRUE(joint_->isConnected());
    // Fetched before the removal: weight_ itself may be gone afterwards, while its object stays in
    // all of the cases.
    SceneObject& weightObject = weight_->object();
    GetParam().take(*this, world());
    steps(1);
    // Looked up afresh, since joint_ dangles when the joint was the part removed. A missing joint
    // and an unconnected one both pass.
    const Joint* left = weightObject.getComponent<Joint>();
    EXPECT_FALSE(left && left->isConnected());
    steps(30);
    // Where the own body is disabled or removed nothing makes the weight fall, and after a removal
    // weight_ must not be read at all.
    if (GetParam().weightFalls) {
        // A holding hinge keeps the middle within 0.5 of the hook at height 3, so never below 2.5.
        // Under 2 it must have come off.
        EXPECT_LT(weight_->transform().position().y, 2) << "it fell";
    }
    if (!GetParam().giveBack) return;
    GetParam().giveBack(*this);
    // The weight has fallen or drifted meanwhile, so its left end is put back on the hook, level
    // and without its falling speed, before the joint has to hold it again.
    weight_->transform().setPosition({0.5f, 3, 0});
    weight_->transform().setRotation(glm::quat(1, 0, 0, 0));
    weight_->setVelocity({0, 0, 0});
    steps(30);
    EXPECT_TRUE(joint_->isConnected());
    EXPECT_NEAR(glm::distance(leftEnd(weight_), glm::vec3(0, 3, 0)), 0, 0.03f) << "held again";
}

// Carries the removal out at once, so the part is gone before the next step. The two overloads let
// the table name an object or a component.
void removeNow(World& world, SceneObject* o) {
    world.remove(o);
    world.carryOutRemovals();
}

void removeNow(World& world, Component* c) {
    world.remove(c);
    world.carryOutRemovals();
}

// A nullptr for giveBack makes an empty function, which ends the test after the fall. The four
// disabling cases come back, the four removals do not.
INSTANTIATE_TEST_SUITE_P(
    Ways, JointRemoval,
    ::testing::Values(
        Removal{"JointDisabled", [](auto& t, World&) { t.hinge()->setEnabled(false); },
                [](auto& t) { t.hinge()->setEnabled(true); }},
        Removal{"OwnBodyDisabled", [](auto& t, World&) { t.weight()->setEnabled(false); },
                [](auto& t) { t.weight()->setEnabled(true); }, false},
        Removal{"ConnectedBodyDisabled", [](auto& t, World&) { t.hook()->setEnabled(false); },
                [](auto& t) { t.hook()->setEnabled(true); }},
        Removal{"ConnectedObjectDeactivated",
                [](auto& t, World&) { t.hook()->object().setActive(false); },
                [](auto& t) { t.hook()->object().setActive(true); }},
        Removal{"JointRemoved", [](auto& t, World& w) { removeNow(w, t.hinge()); }, nullptr},
        Removal{"ConnectedBodyRemoved", [](auto& t, World& w) { removeNow(w, t.hook()); }, nullptr},
        Removal{"ConnectedObjectRemoved",
                [](auto& t, World& w) { removeNow(w, &t.hook()->object()); }, nullptr},
        Removal{"OwnBodyRemoved", [](auto& t, World& w) { removeNow(w, t.weight()); }, nullptr,
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointLifetime, RemovingTheOwnObjectLeavesTheOtherBodyWorking) {
    steps(5);
    world().remove(&weight_->object());
    world().carryOutRemovals();
    // A kinematic hook would hang still whether or not its body still worked; made dynamic, it has
    // to answer to gravity.
    hookBody_->isKinematic = false;
    steps(20);
    EXPECT_LT(hookBody_->transform().position().y, 3) << "the hook falls on its own";
}

// A null connectedBody normally means the world, so a lost body could be mistaken for a world
// anchor. The weight would then stay hanging above 2.5 instead of falling past 2.
TEST_F(JointLifetime, AConnectedBodyThatIsGoneNeverTurnsIntoTheWorld) {
    steps(5);
    world().remove(hookBody_);
    world().carryOutRemovals();
    steps(30);
    EXPECT_FALSE(joint_->isConnected());
    EXPECT_LT(weight_->transform().position().y, 2);
}

TEST_F(JointLifetime, ReconnectingToAnotherBodyMovesTheJoint) {
    SceneObject* other = object("Other Hook", {2, 3, 0});
    box(other, {0.2f, 0.2f, 0.2f});
    auto* otherBody = other->addComponent<Rigidbody>();
    otherBody->isKinematic = true;
    steps(5);
    // The target changes while the joint stands, with no disabling in between; the one step after
    // it lets the joint move over before the new hook does.
    joint_->connectedBody = otherBody;
    steps(1);
    otherBody->transform().setPosition({2, 5, 0});  // carries the weight's left end up with it
    steps(10);
    EXPECT_TRUE(joint_->isConnected());
    // Still on the first hook at height 3, the middle could not get above 3.5, half a bar length
    // higher. Beyond that it must be following the second hook.
    EXPECT_GT(weight_->transform().position().y, 3.5f);
}

TEST_F(JointLifetime, TearingDownTheEngineWithJointsStandingIsClean) {
    steps(5);
    // Nothing is left to inspect afterwards, as the fixture's pointers all dangle; the test passes
    // by getting through the teardown.
    engine_.reset();  // the physics world goes with joints and bodies still in it
    SUCCEED();
}

TEST_F(JointLifetime, SameJointsSameSteps) {
    // A swinging chain, run twice from scratch: the same poses to the bit.
    const auto run = [this] {
        engine_.reset();
        engine_ =
            std::make_unique<Engine>(EngineOptions{.contentDir = BW_TEST_FIXTURES "/physics"});
        physics_ = &installPhysics(*engine_);
        floor();
        std::vector<Rigidbody*> links;
        for (int i = 0; i < 6; ++i) {
            // Links follow one another along x, each 0.1 further in z, and the hinge axis is
            // tilted, so the motion does not stay in one plane.
            Rigidbody* link = bar("Link", {0.5f + float(i), 3, 0.1f * float(i)});
            Joint* j = joint(link, i % 2 ? JointKind::Hinge : JointKind::ConeTwist,
                             links.empty() ? nullptr : links.back(), {0, 0.3f, 1});
            j->lowAngle = -60;
            links.push_back(link);
        }
        steps(150);
        std::vector<glm::vec3> poses;
        for (Rigidbody* r : links) {
            poses.push_back(r->transform().position());
            poses.push_back(r->transform().eulerAngles());
        }
        return poses;
    };
    const std::vector<glm::vec3> first = run();
    // Vector equality is exact, and covers a position and a set of angles for each of the six
    // links.
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace bw::test
