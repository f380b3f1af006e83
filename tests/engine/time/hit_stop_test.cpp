#include "engine/time/real_time_wait.h"
#include "engine/time/waits.h"
#include "frame_driver.h"

namespace bw::test {
namespace {

class HitStop : public FrameDriver {};

TEST_F(HitStop, SlowsGameTimeForItsRealLengthOnly) {
    setScale(0.1f);
    time.hitStop(3 * kFrame, 0.05f);
    EXPECT_FLOAT_EQ(time.timeScale(), 0.1f);  // the scale others set reads unchanged
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_EQ(time.hitStopped(), i < 2) << i;
        EXPECT_FLOAT_EQ(time.deltaTime(), kFrame * 0.1f * 0.05f) << i;
        EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), kFrame) << i;
    }
    EXPECT_FALSE(time.hitStopped());
    frames(1);
    EXPECT_FLOAT_EQ(time.deltaTime(), kFrame * 0.1f);
}

TEST_F(HitStop, OverlappingStopsKeepTheLongerRestAndTheStrongerFreeze) {
    time.hitStop(5 * kFrame, 0.2f);
    frames(2);
    time.hitStop(kFrame, 0.01f);
    frames(1);
    EXPECT_FLOAT_EQ(time.deltaTime(), kFrame * 0.01f);
    frames(2);
    EXPECT_FLOAT_EQ(time.deltaTime(), kFrame * 0.01f);
    frames(1);
    EXPECT_FLOAT_EQ(time.deltaTime(), kFrame);
}

TEST_F(HitStop, OutOfRangeInputIsTamed) {
    time.hitStop(-1, 0.1f);  // no length: nothing happens
    frames(1);
    EXPECT_FLOAT_EQ(time.deltaTime(), kFrame);
    time.hitStop(kFrame, -3);  // a factor below 0 freezes, never runs time backwards
    frames(1);
    EXPECT_EQ(time.deltaTime(), 0);
    time.hitStop(kFrame, 7);  // above 1 never speeds play up
    frames(1);
    EXPECT_FLOAT_EQ(time.deltaTime(), kFrame);
}

// The slow-motion window is a real-time wait: hit-stops inside it must not make it longer or
// shorter, even when cuts land on every frame.
TEST_F(HitStop, RealTimeWaitsKeepTheirLength) {
    double lengths[2] = {-1, -1};
    double gameTimes[2] = {0, 0};
    for (const bool stops : {false, true}) {
        setScale(0.1f);
        frames(1);
        const double startedAt = time.unscaledTime();
        const double gameStart = time.time();
        double endedAt = -1;
        sequences.start(
            [](const Time& t, double& end) -> Sequence {
                co_await timeScaleIndependentWait(t, 2);
                end = t.unscaledTime();
            }(time, endedAt),
            this);
        for (int i = 0; i < 200 && endedAt < 0; ++i) {
            if (stops) time.hitStop(4 * kFrame, 0.02f);
            frames(1);
        }
        lengths[stops] = endedAt - startedAt;
        gameTimes[stops] = time.time() - gameStart;
    }
    EXPECT_NEAR(lengths[0], 2.0, 1.5 * kFrame);
    EXPECT_DOUBLE_EQ(lengths[1], lengths[0]);
    // What the stops do change: game time nearly stands still.
    EXPECT_NEAR(gameTimes[0], 0.2, 0.01);
    EXPECT_LT(gameTimes[1], 0.01);
}

}  // namespace
}  // namespace bw::test
