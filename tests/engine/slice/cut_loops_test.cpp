#include "engine/slice/internal/cut_loops.h"

#include <gtest/gtest.h>

#include <string>

namespace bw::test {
namespace {

using Rings = std::vector<std::vector<uint32_t>>;

Rings ringsOf(const CutLoops& loops) {
    Rings rings;
    for (size_t r = 0; r < loops.ringCount(); ++r)
        rings.emplace_back(loops.ring(r).begin(), loops.ring(r).end());
    return rings;
}

struct TraceCase {
    const char* name;
    size_t pointCount;
    std::vector<CutSegment> segments;
    Rings rings;
};

void PrintTo(const TraceCase& c, std::ostream* out) {
    *out << c.name;
}

class Tracing : public ::testing::TestWithParam<TraceCase> {};

// Segments in any order; rings start at their lowest point. The last cases fit the one-in,
// one-out walk until a point reached twice, so its rings so far must not leak into the result.
TEST_P(Tracing, ChainsSegmentsIntoRings) {
    CutLoops loops;
    loops.trace(GetParam().pointCount, GetParam().segments);
    EXPECT_EQ(ringsOf(loops), GetParam().rings);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, Tracing,
    ::testing::Values(
        TraceCase{"TwoRingsShuffled",
                  7,
                  {{4, 1}, {0, 3}, {2, 4}, {5, 0}, {1, 2}, {3, 5}},
                  {{0, 3, 5}, {1, 2, 4}}},
        TraceCase{"PointPassedTwice",
                  5,
                  {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 4}, {4, 0}},
                  {{0, 1, 2}, {0, 3, 4}}},
        TraceCase{"OpenChain", 3, {{0, 1}, {1, 2}}, {{0, 1, 2}}},
        TraceCase{
            "ChainIntoARingTracedBefore", 4, {{0, 1}, {1, 2}, {2, 0}, {3, 0}}, {{0, 1, 2}, {3, 0}}},
        TraceCase{"ChainIntoItsOwnRing", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 1}}, {{1, 2, 3}, {0, 1}}},
        // Two ways out of 0, and 1 a dead end: the ring through 2 closes, yet a segment is left.
        TraceCase{"TwoWaysOutOfOnePoint", 3, {{0, 1}, {0, 2}, {2, 0}}, {{0, 1}, {2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A square 0-1-2-3 and, apart, a ring 4-5-6 whose points 5 and 6 lie closer than the tolerance.
struct MergeFixture : ::testing::Test {
    std::vector<glm::dvec2> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {5, 0}, {6, 0}, {6, 1e-4}};
    std::vector<uint8_t> pinned = std::vector<uint8_t>(points.size(), 0);
    std::vector<CutSegment> square{{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    CutLoops loops;
};

TEST_F(MergeFixture, LeavesRingsAloneWhenNoNeighboursAreClose) {
    loops.trace(points.size(), square);
    loops.mergeRuns(points, pinned, 1e-3);
    EXPECT_FALSE(loops.merged());
    EXPECT_EQ(ringsOf(loops), (Rings{{0, 1, 2, 3}}));
    for (uint32_t p = 0; p < points.size(); ++p) EXPECT_EQ(loops.representative(p), p);
}

TEST_F(MergeFixture, DropsAChainOfTwoPointsWithNothingToMerge) {
    std::vector<CutSegment> segments = square;
    segments.push_back({4, 0});
    loops.trace(points.size(), segments);
    loops.mergeRuns(points, pinned, 1e-3);
    EXPECT_EQ(ringsOf(loops), (Rings{{0, 1, 2, 3}}));
}

TEST_F(MergeFixture, FoldsCloseNeighboursOntoThePinnedOneAndDropsTheRingLeftTooSmall) {
    std::vector<CutSegment> segments = square;
    segments.insert(segments.end(), {{4, 5}, {5, 6}, {6, 4}});
    pinned[6] = 1;
    loops.trace(points.size(), segments);
    loops.mergeRuns(points, pinned, 1e-3);
    EXPECT_TRUE(loops.merged());
    EXPECT_EQ(ringsOf(loops), (Rings{{0, 1, 2, 3}}));
    EXPECT_EQ(loops.representative(5), 6u);
    EXPECT_EQ(loops.representative(6), 6u);
    EXPECT_EQ(loops.representative(4), 4u);
}

}  // namespace
}  // namespace bw::test
