#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/app/frame_times.h"

namespace bw::test {
namespace {

FrameTimes timesOf(const std::vector<double>& ms) {
    FrameTimes t;
    for (double m : ms) t.add(m);
    return t;
}

TEST(FrameTimes, NearestRankPercentilesOfUnsortedFrames) {
    struct Case {
        std::vector<double> ms;
        double median, p99, max;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0, 0},
        {{4}, 4, 4, 4},
        {{3, 1, 2}, 2, 3, 3},
        // Of an even count the median is the lower middle frame, not an average.
        {{4, 1, 3, 2}, 2, 4, 4},
    };
    for (const Case& c : cases) {
        const FrameTimes t = timesOf(c.ms);
        EXPECT_EQ(t.median(), c.median) << c.ms.size();
        EXPECT_EQ(t.percentile(99), c.p99) << c.ms.size();
        EXPECT_EQ(t.max(), c.max) << c.ms.size();
    }
}

TEST(FrameTimes, OneSlowFrameInAHundredIsTheP99AndOneInTwoHundredIsNot) {
    std::vector<double> ms(99, 1.0);
    ms.push_back(50);
    EXPECT_EQ(timesOf(ms).percentile(99), 1.0);  // rank 99 of 100 is still a fast frame
    ms.push_back(50);
    EXPECT_EQ(timesOf(ms).percentile(99), 50.0);  // rank 100 of 101
    EXPECT_EQ(timesOf(ms).max(), 50.0);
}

TEST(FrameTimes, ResidentMemoryIsReadAndThePeakIsNotBelowIt) {
    const double now = residentMegabytes();
    EXPECT_GT(now, 1.0);
    EXPECT_GE(peakResidentMegabytes() + 0.5, now);
}

}  // namespace
}  // namespace bw::test
