#include "engine/slice/hull_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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

// Corners hidden at random places in a cloud of points inside their box, far from the origin: the
// chunks around them hold only lower points, and each corner must still be found.
TEST(HullPoints, FindsCornersScatteredThroughACloud) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    const glm::vec3 centre{300, -120, 40}, half{2, 0.5f, 1};
    std::vector<glm::vec3> cloud(2000);
    for (glm::vec3& p : cloud)
        p = centre + half * 0.99f * glm::vec3(unit(random), unit(random), unit(random));
    std::vector<glm::vec3> corners;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) corners.push_back(centre + half * glm::vec3(x, y, z));
    for (size_t k = 0; k < corners.size(); ++k) cloud[(k * 241 + 113) % cloud.size()] = corners[k];

    const std::vector<glm::vec3> hull = hullPoints(cloud, 64);
    ASSERT_EQ(hull.size(), 8u);
    for (const glm::vec3& corner : corners) EXPECT_TRUE(contains(hull, corner));
}

}  // namespace
}  // namespace bw::test
