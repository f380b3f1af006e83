/*
 * Builds unit-normal planes from a point and a direction, and carries a plane through a matrix by
 * moving one of its points and its normal separately, then rebuilding it from the two.
 */
#include "engine/slice/plane.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/platform/base/assert.h"
#include "engine/scene/math.h"

namespace bw {

namespace {

Plane planeThrough(const glm::vec3& point, const glm::vec3& normal) {
    const glm::vec3 n = glm::normalize(normal);
    return {n, -glm::dot(n, point)};
}

}  // namespace

Plane Plane::fromPointNormal(const glm::vec3& point, const glm::vec3& normal) {
    BW_ASSERT(isFinite(point) && isFinite(normal) && glm::dot(normal, normal) > 0,
              "a plane needs a finite point and a finite normal that is not zero");
    return planeThrough(point, normal);
}

bool Plane::valid() const {
    const float length = glm::length(normal);
    return isFinite(normal) && isFinite(distance) && (std::abs(length - 1) < 1e-3f || length == 0);
}

Plane Plane::transformed(const glm::mat4& pointTransform) const {
    // -distance * normal lies on the plane: with a unit normal its signed distance is -distance +
    // distance = 0.
    const glm::vec3 point = glm::vec3(pointTransform * glm::vec4(-distance * normal, 1));
    // The inverse transpose keeps the normal square to the plane under uneven scale.
    const glm::vec3 n = glm::mat3(glm::inverseTranspose(pointTransform)) * normal;
    return planeThrough(point, n);
}

}  // namespace bw
