/*
 * Pins the seeded generator to exact values, then checks the bounds of its integer, float and
 * shape draws. Each test makes its own generator with a fixed seed, so a run gives the same draws
 * every time and a failure can be repeated. Draws advance the generator, so their order is part of
 * what the first test expects.
 */
#include "engine/time/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <glm/geometric.hpp>
#include <set>
#include <vector>

namespace bw {
namespace {

// The exact draws every build must give: a change here changes every seeded layout in the game.
TEST(Random, FixedSeedGivesTheKnownSequence) {
    Random r(1);
    // A braced list is evaluated from left to right, so raw[0] is surely the first draw; function
    // arguments would not promise that.
    const uint32_t raw[] = {r.next(), r.next(), r.next(), r.next()};
    const uint32_t expectedRaw[] = {1695105466u, 1423115009u, 634581793u, 1068227753u};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(raw[i], expectedRaw[i]) << "draw " << i;

    Random levels(7);
    std::vector<int> picks;
    for (int i = 0; i < 8; ++i) picks.push_back(levels.range(0, 10));
    EXPECT_EQ(picks, (std::vector<int>{4, 3, 6, 8, 4, 2, 7, 0}));

    Random floats(42);
    const float values[] = {floats.value(), floats.range(-2.0f, 1.0f), floats.value()};
    const float expectedValues[] = {0.413701683f, 0.909361899f, 0.00398397492f};
    // Compared exactly, without tolerance, so even a change in rounding shows.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i], expectedValues[i]) << "value " << i;
}

TEST(Random, SeedingAgainRepeatsTheSequence) {
    Random a(123);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i) first.push_back(a.next());
    a.setSeed(123);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.next(), first[i]);
    Random neighbour(124);
    EXPECT_NE(neighbour.next(), first[0]);
}

TEST(Random, IntegerRangeStaysInsideAndReachesEveryValue) {
    Random r(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, leaving four values; 2000 draws give each about 500
        // chances.
        const int v = r.range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
    Random r(5);
    EXPECT_EQ(r.range(5, 5), 5);
    // A reversed integer range counts as empty and gives its first argument.
    EXPECT_EQ(r.range(5, 3), 5);
}

TEST(Random, WidestIntegerRangeDoesNotOverflow) {
    Random r(9);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 64; ++i) {
        // The width, 4294967295, does not fit in an int, so a signed subtraction would overflow.
        const int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangesStayInsideTheirBounds) {
    Random r(11);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float w = r.range(1.0f, 1.3f);
        ASSERT_GE(w, 1.0f);
        ASSERT_LE(w, 1.3f);
        // Unlike the integer form, a reversed float range still spans both bounds.
        const float reversed = r.range(3.0f, -3.0f);
        ASSERT_GE(reversed, -3.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(glm::length(r.insideUnitSphere()), 1.0f + 1e-6f);
        // Scaling to length 1 in floats leaves a small rounding error, hence the tolerance.
        ASSERT_NEAR(glm::length(r.onUnitSphere()), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(r.insideUnitCircle()), 1.0f + 1e-6f);
    }
}

}  // namespace
}  // namespace bw
