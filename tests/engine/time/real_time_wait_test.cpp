#include "engine/time/real_time_wait.h"

#include "frame_driver.h"

namespace bw::test {
namespace {

class RealTimeWait : public FrameDriver {
protected:
    // Real time from the start of the wait to the frame in which the waiting sequence goes on;
    // negative while it still waits.
    void startWait(float seconds) {
        startedAt = time.unscaledTime();
        sequences.start(
            [](const Time& t, float s, double& endedAt) -> Sequence {
                co_await timeScaleIndependentWait(t, s);
                endedAt = t.unscaledTime();
            }(time, seconds, endedAt),
            this);
    }
    double waited() const { return endedAt < 0 ? -1 : endedAt - startedAt; }

    double startedAt = 0;
    double endedAt = -1;
};

TEST_F(RealTimeWait, CountsRealTimeInSlowMotion) {
    for (const float scale : {1.0f, 0.1f, 0.25f}) {
        SCOPED_TRACE(scale);
        endedAt = -1;
        setScale(scale);
        frames(1);
        startWait(0.5f);
        frames(60);
        // Each frame's share is subtracted before the frame it waits for.
        EXPECT_NEAR(waited(), 0.5, 1.5 * kFrame);
    }
}

// Slow motion often starts in the frame that starts the wait; that frame counts once.
TEST_F(RealTimeWait, AScaleChangedDuringTheFrameDoesNotMiscountIt) {
    frames(1);
    setScale(0.1f);
    startWait(0.5f);
    frames(60);
    EXPECT_NEAR(waited(), 0.5, 1.5 * kFrame);
}

TEST_F(RealTimeWait, StandsStillWhileFrozenUntilTheScaleIsRaised) {
    setScale(0);
    startWait(0.5f);
    frames(600);
    EXPECT_LT(waited(), 0);
    setScale(0.1f);
    const double raisedAt = time.unscaledTime();
    frames(60);
    ASSERT_GT(waited(), 0);
    EXPECT_NEAR(endedAt - raisedAt, 0.5, 1.5 * kFrame);
}

TEST_F(RealTimeWait, FreezingHalfwayPausesTheCount) {
    startWait(0.5f);
    frames(15);
    setScale(0);
    frames(100);
    EXPECT_LT(waited(), 0);
    setScale(1);
    frames(30);
    EXPECT_NEAR(waited(), 0.5 + 100 * kFrame, 1.5 * kFrame);
}

TEST_F(RealTimeWait, ZeroOrLessEndsAtOnceWithoutYielding) {
    for (const float seconds : {0.0f, -1.0f}) {
        endedAt = -1;
        setScale(0);  // even while frozen
        startWait(seconds);
        EXPECT_EQ(waited(), 0) << seconds;
    }
}

}  // namespace
}  // namespace bw::test
