#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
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

TEST(FrameTimes, PercentilesOfManyDifferentFramesAreWithinHalfAPercent) {
    // Frame times from 0.05 ms to 40 ms in an order that is neither sorted nor periodic, with a
    // zero and one beyond the table at the ends.
    std::vector<double> ms = {0.0, 25000.0};
    for (int i = 0; i < 5000; ++i)
        ms.push_back(0.05 * std::pow(800.0, double((i * 7919) % 5000) / 5000));
    const FrameTimes t = timesOf(ms);
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    for (double percent : {1.0, 50.0, 90.0, 99.0}) {
        const double exact = sorted[size_t(std::ceil(percent * double(ms.size()) / 100)) - 1];
        EXPECT_NEAR(t.percentile(percent), exact, exact * 0.005) << percent;
    }
    EXPECT_EQ(t.percentile(0), 0.0);
    EXPECT_EQ(t.max(), 25000.0);
    EXPECT_EQ(t.count(), ms.size());
}

TEST(FrameTimes, ResidentMemoryIsReadAndThePeakIsNotBelowIt) {
    const double now = residentMegabytes();
    EXPECT_GT(now, 1.0);
    EXPECT_GE(peakResidentMegabytes() + 0.5, now);
}

TEST(FrameTimes, HeapInUseFollowsALiveAllocation) {
    const double before = heapInUseMegabytes();
    auto block = std::make_unique<char[]>(8u << 20);
    block[0] = 1;
    const double during = heapInUseMegabytes();
    block.reset();
    EXPECT_NEAR(during - before, 8.0, 0.5);
    EXPECT_LT(heapInUseMegabytes(), during - 7.5);
}

}  // namespace
}  // namespace bw::test
