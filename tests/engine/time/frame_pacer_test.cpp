/*
 * Checks how long FramePacer asks a caller to wait before each frame under a frame-rate cap. The
 * clock is a plain number that the tests advance themselves, so nothing sleeps and results are
 * exact.
 */
#include "engine/time/frame_pacer.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

// Frames that take `work` seconds each, started as the pacer says: where each one starts.
std::vector<double> frameStarts(int cap, double work, int count) {
    FramePacer pacer;
    std::vector<double> starts;
    double now = 10;
    for (int i = 0; i < count; ++i) {
        now += pacer.waitBeforeFrame(now, cap);
        starts.push_back(now);
        now += work;
    }
    return starts;
}

TEST(FramePacer, QuickFramesStartOnePeriodApart) {
    struct Case {
        int cap;
        double work;  // seconds
    };
    // The last case leaves hardly any slack: 0.0166 s of work in a period of 0.016667 s.
    for (const Case c : {Case{30, 0.004}, Case{60, 0.004}, Case{60, 0.0166}}) {
        const std::vector<double> starts = frameStarts(c.cap, c.work, 90);
        for (size_t i = 1; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / c.cap, 1e-9)
                << c.cap << " fps, frame " << i;
    }
}

TEST(FramePacer, NoCapNeverWaits) {
    const std::vector<double> starts = frameStarts(0, 0.004, 10);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.004, 1e-12);
}

TEST(FramePacer, ALateFrameIsNotCaughtUpOnWithARush) {
    FramePacer pacer;
    const double period = 1.0 / 30;
    double now = 0;
    EXPECT_EQ(pacer.waitBeforeFrame(now, 30), 0);
    now += 0.2;  // a hitch of six periods
    // No wait, and the schedule restarts here: the next frame is due one period after 0.2 s, not
    // at the slots missed during the hitch.
    EXPECT_EQ(pacer.waitBeforeFrame(now, 30), 0);
    now += 0.001;
    EXPECT_NEAR(pacer.waitBeforeFrame(now, 30), period - 0.001, 1e-9)
        << "the frame after a hitch keeps its spacing";
}

TEST(FramePacer, AFrameThatRanALittleLateStartsTheNextAtOnce) {
    FramePacer pacer;
    const double period = 1.0 / 60;
    EXPECT_EQ(pacer.waitBeforeFrame(0, 60), 0);
    EXPECT_EQ(pacer.waitBeforeFrame(period * 1.5, 60), 0);
    // The late frame began at 1.5 periods, so the next is due at 2.5; asked at 1.6, the pacer
    // answers 0.9.
    EXPECT_NEAR(pacer.waitBeforeFrame(period * 1.6, 60), period * 0.9, 1e-9);
}

}  // namespace
}  // namespace bw::test
