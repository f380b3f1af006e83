/*
 * Feeds frame lengths to Time by hand and checks how it derives scaled, unscaled and fixed-step
 * time from them, so most results do not depend on how fast the machine runs. Each frame begins
 * with beginFrame, after which takeFixedStep is called until it returns false. The last two cases
 * cover the clocks.
 */
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include "engine/time/clock.h"

namespace bw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Time, FrameStepAdvancesGameAndRealTime) {
    Time time;
    time.setTimeScale(0.5f);
    time.beginFrame(kFrame);
    time.beginFrame(kFrame);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), kFrame);
    EXPECT_FLOAT_EQ(time.deltaTime(), kFrame * 0.5f);
    EXPECT_NEAR(time.unscaledTime(), 2.0 * kFrame, 1e-9);
    // Two frames at half scale add up to one frame of game time.
    EXPECT_NEAR(time.time(), kFrame, 1e-9);
    EXPECT_EQ(time.frameCount(), 2);
}

TEST(Time, ScaleBelowZeroCountsAsFrozen) {
    Time time;
    time.setTimeScale(-2);
    EXPECT_EQ(time.timeScale(), 0);
    time.beginFrame(kFrame);
    EXPECT_EQ(time.deltaTime(), 0);
    EXPECT_EQ(time.time(), 0);
    EXPECT_GT(time.unscaledTime(), 0);
}

TEST(Time, LongFramesAreCapped) {
    Time time;
    time.beginFrame(5.0f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 1.0f / 3.0f);
    time.setMaximumDeltaTime(0.1f);
    time.beginFrame(5.0f);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.1f);
    time.beginFrame(-1.0f);
    EXPECT_EQ(time.unscaledDeltaTime(), 0);
}

TEST(Time, FixedStepsConsumeScaledTime) {
    const struct {
        float scale;
        int stepsPerSecond;
    } cases[] = {{1.0f, 50}, {0.1f, 50}, {0.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Time time;
        time.setTimeScale(c.scale);
        // The step shrinks with the scale: at 0.1, one second of frames gives 0.1 s of game time,
        // which 0.002 s steps divide into 50 again.
        time.setFixedDeltaTime(0.02f * c.scale);  // the game's rule; 0 is ignored
        int steps = 0;
        for (int frame = 0; frame < 60; ++frame) {
            time.beginFrame(kFrame);
            while (time.takeFixedStep()) ++steps;
        }
        EXPECT_EQ(steps, c.stepsPerSecond);
    }
}

TEST(Time, NonPositiveFixedStepKeepsTheLastOne) {
    Time time;
    time.setFixedDeltaTime(0.01f);
    time.setFixedDeltaTime(0);
    time.setFixedDeltaTime(-1);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.01f);
    time.beginFrame(0.035f);
    int steps = 0;
    while (time.takeFixedStep()) ++steps;
    // 0.035 s holds three steps of 0.01 s; the remaining 0.005 s is too short for another and is
    // not counted in fixedTime.
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(time.fixedTime(), 0.03, 1e-6);
}

TEST(Time, NoStepsWhileFrozenEvenWithTimeOwed) {
    Time time;
    time.setFixedDeltaTime(0.02f);
    // 0.015 s is less than one 0.02 s step, so the time stays owed until the step is made shorter.
    time.beginFrame(0.015f);
    time.setFixedDeltaTime(0.005f);  // now owes three steps
    time.setTimeScale(0);
    EXPECT_FALSE(time.takeFixedStep());
}

TEST(Clocks, VirtualClockMovesOnlyWhenAdvanced) {
    VirtualClock clock(2.0);
    EXPECT_EQ(clock.now(), 2.0);
    clock.advance(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(clock.now(), 2.0 + 1.0 / 60.0);
}

TEST(Clocks, RealClockDoesNotGoBack) {
    RealClock clock;
    const double a = clock.now();
    EXPECT_GE(a, 0);
    EXPECT_GE(clock.now(), a);
}

}  // namespace
}  // namespace bw
