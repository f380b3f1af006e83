/*
 * Converts between Euler degrees and quaternions, and steps positions and rotations towards a
 * target. quatFromEuler and eulerFromQuat must agree on the axis order, since the matrix entries
 * read back follow from it.
 */
#include "engine/scene/math.h"

#include <cmath>

namespace bw {
namespace {

float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360, which lies outside
    // the range.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

}  // namespace

glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    // Rotation matrix of R = Ry * Rx * Rz; the pitch is read from the third row.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put the whole turn into yaw
        // With roll held at 0 the first column is (cos yaw, 0, -sin yaw).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // Here up is parallel to f or near zero, so the cross product gives no direction; the 0.9 test
    // picks an axis that f is not parallel to.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float distance = glm::length(gap);
    if (distance <= maxStep || distance == 0) return to;
    return from + gap * (maxStep / distance);
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const glm::quat a = glm::normalize(from);
    glm::quat b = glm::normalize(to);
    if (glm::dot(a, b) < 0) b = -b;  // the short way round
    // The dot is the cosine of half the turn: 0.7071 gives 90 degrees, and a maxDegrees of 30 then
    // slerps a third of the way.
    const float angle = glm::degrees(2.0f * std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f)));
    if (angle <= maxDegrees || angle == 0) return b;
    return glm::slerp(a, b, maxDegrees / angle);
}

}  // namespace bw
