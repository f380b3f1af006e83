/*
 * Checks that frameGroupPoints moves a camera so that a group of points fits a given part of the
 * screen. The first test frames several layouts, projects the points back through the returned
 * camera with viewportPoint and compares them with the safe area, whose x and y hold the lower
 * limits and z and w the upper. The second starts from a view that already fits and expects no
 * movement.
 */
#include "engine/camera/group_framing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/math.h"

namespace bw::test {
namespace {

struct Case {
    const char* name;
    glm::vec3 eye;
    glm::vec3 lookAt;
    std::vector<FramedPoint> points;
    glm::vec4 safeArea;
};

// Where a point lands in the viewport (0 to 1) of `view`, and how far in front it is.
glm::vec3 viewportPoint(const CameraState& view, float aspect, const glm::vec3& p) {
    // Undoing the camera's rotation leaves z as the depth ahead; dividing by depth times the
    // half-angle tangent then puts the top and bottom edges at 1 and -1.
    const glm::vec3 local = glm::inverse(view.rotation) * (p - view.position);
    const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    return {0.5f + 0.5f * local.x / (local.z * tanY * aspect),
            0.5f + 0.5f * local.y / (local.z * tanY), local.z};
}

TEST(GroupFraming, EveryPointWithItsRadiusEndsInsideTheSafeAreaAndTheCameraStaysUpright) {
    const float aspect = 9.0f / 16.0f;
    const Case cases[] = {
        {"spread across the route",
         {0, 4, -6},
         {0, 1, 6},
         {{{-4, 1, 8}, 0.3f}, {{5, 1, 10}, 0.3f}},
         {0.06f, 0.3f, 0.94f, 0.72f}},
        {"one far ahead, one at the feet",
         {0, 4, -6},
         {0, 0, 0},
         {{{0, 0, 0}, 0}, {{0, 2, 35}, 0}},
         {0.06f, 0.1f, 0.94f, 0.72f}},
        {"one behind the camera",
         {0, 3, -5},
         {0, 1, 5},
         {{{0, 1, 5}, 0.3f}, {{1, 1, -8}, 0.3f}},
         {0.1f, 0.3f, 0.9f, 0.7f}},
        {"off to one side", {0, 3, -5}, {0, 1, 5}, {{{12, 1, 2}, 0.5f}}, {0.1f, 0.3f, 0.9f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraState start{c.eye, lookRotation(c.lookAt - c.eye), 55};
        const CameraState framed = frameGroupPoints(start, c.points, {aspect, c.safeArea, 1});
        EXPECT_NEAR((framed.rotation * kRight).y, 0, 1e-4f) << "no roll";
        for (const FramedPoint& p : c.points) {
            const glm::vec3 at = viewportPoint(framed, aspect, p.at);
            // 27.5 is half of the 55 degrees given to the start camera, so the two numbers must
            // change together.
            const float spreadY = p.radius / (at.z * std::tan(glm::radians(27.5f)) * 2);
            // A point behind the camera has a negative depth and could still project between 0 and
            // 1, so the limits below mean little without this check.
            EXPECT_GT(at.z, 0.5f);
            EXPECT_GE(at.x, c.safeArea.x - 1e-3f);
            EXPECT_LE(at.x, c.safeArea.z + 1e-3f);
            EXPECT_GE(at.y - spreadY, c.safeArea.y - 1e-3f);
            EXPECT_LE(at.y + spreadY, c.safeArea.w + 1e-3f);
        }
    }
}

TEST(GroupFraming, ABoxAlreadyInTheMiddleKeepsTheCameraWhereItIs) {
    const CameraState start{{0, 0, 0}, glm::quat(1, 0, 0, 0), 60};
    const CameraState framed =
        frameGroupPoints(start, {{{-1, 0, 20}, 0}, {{1, 0, 20}, 0}}, {1, {0, 0, 1, 1}, 1});
    // At depth 20 and 60 degrees, x -1 and 1 project to about 0.457 and 0.543, evenly around the
    // middle.
    EXPECT_NEAR(glm::distance(framed.position, start.position), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(framed.rotation * kForward, kForward), 1, 1e-5f);
}

}  // namespace
}  // namespace bw::test
