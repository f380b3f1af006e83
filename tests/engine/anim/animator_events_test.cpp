/*
 * Checks that an animator fires clip events the right number of times and to the right components,
 * whatever the frame step or speed. The tests call rig() to build the object with its clips and
 * probe_, play a clip by its short name, then advance the engine with run() or frames(). The
 * probe's counters are read afterwards, so play() has to come between rig() and the first step
 * that should count.
 */
#include "anim_fixture.h"

namespace bw::test {
namespace {

struct PassCase {
    const char* name;
    float frameStep;
    float speed;
    float seconds;
    // With events at 0.5, 1.5, 2.5 and so on, 3.2 s at half speed covers 1.6 s of the clip and
    // gives 2 beats. Steps of 0.3 s at speed 4 cover 1.2 s each, so a single step can hold two
    // events, and 12 s of clip must still give 12.
    int beats;  // the clip loops every second with its event half way
};

class EventPassTest : public AnimTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(EventPassTest, ALoopingEventFiresOncePerPass) {
    const PassCase c = GetParam();
    rig("", {"test/beat"});
    animator_->speed = c.speed;
    animator_->play("beat");
    run(c.seconds, c.frameStep);
    EXPECT_EQ(probe_->beats, c.beats);
}

INSTANTIATE_TEST_SUITE_P(Steps, EventPassTest,
                         ::testing::Values(PassCase{"SixtyFramesASecond", 1.0f / 60, 1, 3.2f, 3},
                                           PassCase{"HalfSpeed", 1.0f / 60, 0.5f, 3.2f, 2},
                                           PassCase{"DoubleSpeed", 1.0f / 60, 2, 3.2f, 6},
                                           PassCase{"StepsThatLandOnTheEvent", 0.25f, 1, 3.0f, 3},
                                           PassCase{"StepsLongerThanAPass", 0.3f, 4, 3.0f, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

class AnimatorEventTest : public AnimTest {};

TEST_F(AnimatorEventTest, AOneShotFiresItsStartAndEndOnceWhateverTheStep) {
    for (float step : {1.0f / 60, 0.3f}) {
        SceneObject* o = rig("", {"test/once"});
        animator_->play("once");
        run(3, step);
        EXPECT_EQ(probe_->begins, 1) << step;
        EXPECT_EQ(probe_->hits, 1) << step;
        EXPECT_EQ(probe_->lastHitArg, 3);
        // Each step size gets a new rig, so the old object leaves the world before the next one is
        // built.
        world().remove(o);
    }
}

TEST_F(AnimatorEventTest, ReplayingStartsANewPass) {
    rig("", {"test/once"});
    animator_->play("once");
    run(0.5f);
    animator_->play("once");
    run(2);
    EXPECT_EQ(probe_->begins, 2);
    // The first pass was cut off before its end event, so just the second one hits.
    EXPECT_EQ(probe_->hits, 1);
}

TEST_F(AnimatorEventTest, AnEventThatRestartsTheStateEndsTheStep) {
    rig("", {"test/once", "test/beat"});
    probe_->onHit = [this] {
        // Replays after the first and second hit but not the third, so the initial play and two
        // replays make three begins.
        if (probe_->hits < 3) animator_->play("once");
    };
    animator_->play("once");
    frames(4, 0.3f);  // 1.2 s: the first pass ends, the replay begins again in the next step
    EXPECT_EQ(probe_->hits, 1);
    run(3, 0.3f);
    EXPECT_EQ(probe_->hits, 3);
    EXPECT_EQ(probe_->begins, 3);
}

TEST_F(AnimatorEventTest, EventsReachEveryComponentOfTheObjectButNotItsChildren) {
    SceneObject* o = rig("", {"test/beat"});
    auto* second = o->addComponent<PoseProbe>();
    auto* child = arm_->addComponent<PoseProbe>();
    animator_->play("beat");
    run(1);
    EXPECT_EQ(probe_->beats, 1);
    EXPECT_EQ(second->beats, 1);
    EXPECT_EQ(child->beats, 0);
}

TEST_F(AnimatorEventTest, AnEventNobodyHandlesIsLoggedOnce) {
    SceneObject* o = world().createObject("Lonely");
    auto animator = std::make_unique<Animator>();
    animator->clips = {"test/beat"};
    auto* a = static_cast<Animator*>(o->addComponent(std::move(animator)));
    a->play("beat");
    // Three passes raise the event three times with no component to take it, yet one warning is
    // expected.
    run(3);
    int warnings = 0;
    for (const LogLine& line : Log::lines())
        warnings += line.text.find("\"Beat\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorEventTest, GameTimeStandsStillAtTimeScaleZeroUnlessUnscaled) {
    rig("", {"test/beat"});
    animator_->play("beat");
    engine_->time().setTimeScale(0);
    run(2);
    EXPECT_EQ(probe_->beats, 0);
    EXPECT_FLOAT_EQ(arm_->transform().localPosition().x, 0);
    animator_->unscaledTime = true;
    run(2);
    // Two beats in two seconds also show that the clip had not advanced while time stood still.
    EXPECT_EQ(probe_->beats, 2);
}

}  // namespace
}  // namespace bw::test
