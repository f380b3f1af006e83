#include "engine/slice/internal/cap_triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace bw::test {
namespace {

double cross(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A counter-clockwise ring; its points are named by their place in it.
struct RingCase {
    const char* name;
    std::vector<glm::dvec2> ring;
};

void PrintTo(const RingCase& c, std::ostream* out) {
    *out << c.name;
}

// Each corner of `corners` (counter-clockwise), with `between` evenly spaced points on every side:
// the straight runs a cut leaves across flat quads.
std::vector<glm::dvec2> withPointsOnEachSide(const std::vector<glm::dvec2>& corners, int between) {
    std::vector<glm::dvec2> ring;
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::dvec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        for (int k = 0; k <= between; ++k)
            ring.push_back(a + (b - a) * (double(k) / (between + 1)));
    }
    return ring;
}

std::vector<glm::dvec2> regularPolygon(int sides, double radius) {
    std::vector<glm::dvec2> ring;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * 3.14159265358979 * i / sides;
        ring.push_back(glm::dvec2(std::cos(a), std::sin(a)) * radius);
    }
    return ring;
}

// Corners alternating between two radii: every inner corner is reflex, and the ears next to each
// one turn convex only as their neighbours are clipped.
std::vector<glm::dvec2> star(int points, double inner, double outer) {
    std::vector<glm::dvec2> ring;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = 3.14159265358979 * i / points;
        ring.push_back(glm::dvec2(std::cos(a), std::sin(a)) * (i % 2 ? inner : outer));
    }
    return ring;
}

class CapTriangulation : public ::testing::TestWithParam<RingCase> {};

// The cap must be a disk on the ring: n - 2 triangles of positive area, counter-clockwise, that
// cover the ring's area, with each ring edge on exactly one triangle and each inner edge on two
// that run it in opposite directions.
TEST_P(CapTriangulation, FillsTheRingWithoutGapsOrSlivers) {
    const std::vector<glm::dvec2>& points = GetParam().ring;
    const auto n = uint32_t(points.size());
    std::vector<uint32_t> ring(n);
    for (uint32_t i = 0; i < n; ++i) ring[i] = i;
    double ringArea = 0;
    for (uint32_t i = 0; i < n; ++i) ringArea += cross({0, 0}, points[i], points[(i + 1) % n]) / 2;

    CapTriangulator triangulator;
    std::vector<uint32_t> triangles;
    triangulator.triangulate(points, ring, {}, triangles);
    ASSERT_EQ(triangles.size(), 3 * (n - 2));

    std::map<std::pair<uint32_t, uint32_t>, int> edges;  // directed, counted
    double covered = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const uint32_t* c = &triangles[t];
        const double twice = cross(points[c[0]], points[c[1]], points[c[2]]);
        EXPECT_GT(twice, 1e-9 * ringArea) << "triangle " << t / 3 << " is flat or turned";
        covered += twice / 2;
        for (int k = 0; k < 3; ++k) ++edges[{c[k], c[(k + 1) % 3]}];
    }
    EXPECT_NEAR(covered, ringArea, 1e-9 * ringArea);
    for (uint32_t i = 0; i < n; ++i) {
        const std::pair<uint32_t, uint32_t> side{i, (i + 1) % n};
        EXPECT_EQ(edges[side], 1) << "ring edge " << i;
        EXPECT_EQ(edges.count({side.second, side.first}), 0u) << "ring edge " << i;
        edges.erase(side);
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rings, CapTriangulation,
    ::testing::Values(
        RingCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        RingCase{"FineConvex", regularPolygon(90, 2)},
        // Three points on every side: a corner between two of them turns nowhere.
        RingCase{"ConvexWithStraightRuns", withPointsOnEachSide(regularPolygon(7, 1), 3)},
        // Only the four corners turn: most corners of the ring are straight.
        RingCase{"SquareWithLongStraightRuns",
                 withPointsOnEachSide({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 9)},
        RingCase{"ConcaveL", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        RingCase{"ConcaveLWithStraightRuns",
                 withPointsOnEachSide({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2)},
        RingCase{"Star", star(9, 0.3, 1)},
        // Reflex corners a few degrees deep among long straight runs.
        RingCase{"ShallowStarWithStraightRuns", withPointsOnEachSide(star(24, 0.97, 1), 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// A ring on its own is filled only when it runs counter-clockwise, as triangulate fills it, after
// what the list held; backwards it is a hole with nothing around it and adds nothing. Every
// corner of the sliver turns by less than rounding, so only its area tells which way it runs.
TEST(CapTriangulatorWinding, FillsALoneRingOnlyWhenItRunsCounterClockwise) {
    const std::vector<RingCase> cases{
        {"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"ConcaveL", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"FlatSliver", {{0, 0}, {1, 0}, {2, 0}, {3, 1e-9}}},
    };
    const std::vector<uint32_t> before{7, 8, 9};
    for (const RingCase& c : cases) {
        std::vector<uint32_t> ring(c.ring.size());
        for (uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
        CapTriangulator triangulator;
        std::vector<uint32_t> expected = before;
        triangulator.triangulate(c.ring, ring, {}, expected);
        ASSERT_EQ(expected.size(), before.size() + 3 * (ring.size() - 2)) << c.name;

        std::vector<uint32_t> triangles = before;
        triangulator.triangulateIfCounterClockwise(c.ring, ring, triangles);
        EXPECT_EQ(triangles, expected) << c.name;

        const std::vector<uint32_t> backwards(ring.rbegin(), ring.rend());
        triangles = before;
        triangulator.triangulateIfCounterClockwise(c.ring, backwards, triangles);
        EXPECT_EQ(triangles, before) << c.name << " backwards";
    }
}

}  // namespace
}  // namespace bw::test
