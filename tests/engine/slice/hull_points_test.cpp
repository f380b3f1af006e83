#include "engine/slice/hull_points.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/shape_builder.h"
#include "slice_test_meshes.h"

namespace bw::test {
namespace {

bool contains(const std::vector<glm::vec3>& points, const glm::vec3& p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}

// A box's 24 vertices stand on 8 corners: those are its whole hull, each given once.
TEST(HullPoints, KeepsEachCornerOfABoxOnce) {
    const Mesh box = translated(boxMesh({2, 1, 3}), {5, -4, 2});
    const std::vector<glm::vec3> hull = hullPoints(box.positions, 64);
    ASSERT_EQ(hull.size(), 8u);
    for (float x : {4.0f, 6.0f})
        for (float y : {-4.5f, -3.5f})
            for (float z : {0.5f, 3.5f}) EXPECT_TRUE(contains(hull, {x, y, z})) << x << y << z;
}

// A fine sphere has far more hull points than asked for: the cap holds, and what is kept still
// spans the sphere in every direction.
TEST(HullPoints, ThinsAFineHullToTheCapAndKeepsItsReach) {
    const Mesh sphere = sphereMesh(2, 64, 32);
    const std::vector<glm::vec3> hull = hullPoints(sphere.positions, 48);
    ASSERT_LE(hull.size(), 48u);
    ASSERT_GE(hull.size(), 40u);
    for (const glm::vec3& p : hull) EXPECT_TRUE(contains(sphere.positions, p));
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            float reach = -1e9f;
            for (const glm::vec3& p : hull) reach = std::max(reach, side * p[axis]);
            EXPECT_GT(reach, 1.8f) << "axis " << axis << " side " << side;
        }
    EXPECT_TRUE(hullPoints({}, 16).empty());
}

}  // namespace
}  // namespace bw::test
