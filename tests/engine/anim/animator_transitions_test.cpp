#include "anim_fixture.h"

namespace bw::test {
namespace {

// The test controller: "Move" (a 1D blend of idle and walk by "Blend") is the default; the
// "swing" trigger plays "Swing" (one pass of half a second) which returns to "Move" at its end;
// "armed" holds "Ready" (a one-second loop) until it is cleared and the loop crosses half way;
// "taunt" == 2 goes to "Taunt"; "die" goes to "Dead" from anywhere.
class TransitionTest : public AnimTest {
protected:
    TransitionTest() { rig(); }
    float armY() const { return arm_->transform().localPosition().y; }
};

TEST_F(TransitionTest, StartsInTheDefaultState) {
    frames(1);
    EXPECT_EQ(animator_->stateName(), "Move");
    EXPECT_FALSE(animator_->isInTransition());
}

TEST_F(TransitionTest, ATriggerStartsItsTransitionOnceAndIsUsedUp) {
    frames(1);
    animator_->setTrigger("swing");
    frames(1);
    EXPECT_EQ(animator_->stateName(), "Swing");
    EXPECT_TRUE(animator_->isInTransition());
    run(0.6f);  // the swing's single pass (1 s at speed 2) and its way back
    EXPECT_EQ(animator_->stateName(), "Move");
    run(1);
    EXPECT_EQ(animator_->stateName(), "Move");
    EXPECT_EQ(probe_->hits, 1);
}

TEST_F(TransitionTest, ATriggerWaitsUntilATransitionCanUseIt) {
    animator_->setBool("armed", true);
    frames(2);
    ASSERT_EQ(animator_->stateName(), "Ready");
    animator_->setTrigger("swing");  // "Ready" has no way to "Swing"
    run(0.5f);
    EXPECT_EQ(animator_->stateName(), "Ready");
    animator_->setBool("armed", false);
    run(1.2f);
    EXPECT_EQ(animator_->stateName(), "Swing");
}

TEST_F(TransitionTest, AnExitTimeOfALoopIsMetWhenItsPassCrossesIt) {
    animator_->setBool("armed", true);
    frames(1);
    ASSERT_EQ(animator_->stateName(), "Ready");
    run(0.6f);  // past half way in the first pass
    animator_->setBool("armed", false);
    run(0.7f);  // 1.3 s: not yet half way through the second pass
    EXPECT_EQ(animator_->stateName(), "Ready");
    run(0.3f);  // 1.6 s
    EXPECT_EQ(animator_->stateName(), "Move");
}

TEST_F(TransitionTest, WholeNumberConditions) {
    frames(1);
    animator_->setInteger("taunt", 1);
    frames(2);
    EXPECT_EQ(animator_->stateName(), "Move");
    animator_->setInteger("taunt", 2);
    frames(1);
    EXPECT_EQ(animator_->stateName(), "Taunt");
}

TEST_F(TransitionTest, AnyStateInterruptsABlendFromThePoseItHadReached) {
    frames(1);
    animator_->setFloat("Blend", 1);  // the walk holds the arm at 3
    frames(2);
    ASSERT_NEAR(armY(), 3, 1e-4f);
    animator_->setTrigger("swing");  // the swing does not move the arm's height: it blends to 0
    frames(3);
    const float reached = armY();
    ASSERT_LT(reached, 3);
    ASSERT_GT(reached, 0);
    animator_->setTrigger("die");  // "Dead" holds the arm at 1, over 0.2 s
    frames(1);
    EXPECT_EQ(animator_->stateName(), "Dead");
    EXPECT_NEAR(armY(), reached, 0.25f);  // no jump back to the walk or to rest
    run(0.3f);
    EXPECT_NEAR(armY(), 1, 1e-4f);
}

TEST_F(TransitionTest, ResetStartsOverWithDefaultsAndTheRestPose) {
    arm_->transform().setLocalPosition({5, 5, 5});
    animator_->rebind();
    animator_->setInteger("taunt", 2);
    frames(2);
    ASSERT_EQ(animator_->stateName(), "Taunt");
    animator_->reset();
    EXPECT_EQ(animator_->stateName(), "Move");
    EXPECT_EQ(animator_->getInteger("taunt"), -1);
    EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0);
    EXPECT_EQ(arm_->transform().localPosition(), glm::vec3(5, 5, 5));
}

TEST_F(TransitionTest, DisablingAndEnablingIsAReset) {
    animator_->setBool("armed", true);
    frames(2);
    animator_->setEnabled(false);
    animator_->setEnabled(true);
    EXPECT_EQ(animator_->stateName(), "Move");
    EXPECT_FALSE(animator_->getBool("armed"));
}

TEST_F(TransitionTest, StopHoldsThePoseUntilATransitionStarts) {
    animator_->setBool("armed", true);
    frames(2);
    ASSERT_EQ(animator_->stateName(), "Ready");
    run(0.3f);
    animator_->stop();
    const glm::vec3 held = arm_->transform().localPosition();
    run(1);
    EXPECT_EQ(arm_->transform().localPosition(), held);
    EXPECT_EQ(probe_->beats, 0);
    animator_->setTrigger("die");
    run(0.5f);
    EXPECT_EQ(animator_->stateName(), "Dead");
    EXPECT_FALSE(animator_->isStopped());
}

TEST_F(TransitionTest, PlayJumpsToAStateAndUnknownNamesAreLogged) {
    animator_->playFrom("Ready", 0.75f);
    frames(1);
    EXPECT_EQ(animator_->stateName(), "Ready");
    EXPECT_GT(animator_->normalizedTime(), 0.75f);
    animator_->play("Nowhere");
    animator_->setTrigger("Blend");  // a float, not a trigger
    EXPECT_EQ(animator_->stateName(), "Ready");
    EXPECT_TRUE(Log::contains("no animation state \"Nowhere\""));
    EXPECT_TRUE(Log::contains("no animation trigger \"Blend\""));
}

struct BlendCase {
    float blend;
    float idleWeight, walkWeight;
};

class BlendWeightTest : public AnimTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendWeightTest, WeighsTheTwoNearestClipsByTheParameter) {
    const BlendCase c = GetParam();
    rig();
    animator_->setFloat("Blend", c.blend);
    frames(2);
    std::vector<float> weights;
    const AnimatorController& controller = *animator_->controller();
    animator_->stateMachine().motionWeights(controller.stateIndex("Move"), weights);
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_NEAR(weights[0], c.idleWeight, 1e-5f);
    EXPECT_NEAR(weights[1], c.walkWeight, 1e-5f);
    // Idle holds the arm at 1, walk at 3.
    EXPECT_NEAR(arm_->transform().localPosition().y, c.idleWeight * 1 + c.walkWeight * 3, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Blend, BlendWeightTest,
                         ::testing::Values(BlendCase{-1, 1, 0}, BlendCase{0, 1, 0},
                                           BlendCase{0.25f, 0.75f, 0.25f},
                                           BlendCase{0.5f, 0.5f, 0.5f}, BlendCase{1, 0, 1},
                                           BlendCase{2, 0, 1}));

TEST_F(AnimTest, ABlendPlaysItsClipsInStepSoEventsKeepTheirPace) {
    rig();
    animator_->setFloat("Blend", 0.5f);  // idle lasts 2 s, walk 1 s: a pass takes 1.5 s
    run(3.05f);
    EXPECT_EQ(probe_->steps, 2);  // the walk's step, once per shared pass
}

}  // namespace
}  // namespace bw::test
