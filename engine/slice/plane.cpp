/*
 * Builds planes, and carries them between spaces by mapping a point on the plane and its normal
 * separately.
 */
#include "engine/slice/plane.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace bw {

Plane Plane::fromPointNormal(const glm::vec3& point, const glm::vec3& normal) {
    const glm::vec3 n = glm::normalize(normal);
    return {n, -glm::dot(n, point)};
}

Plane Plane::transformed(const glm::mat4& pointTransform) const {
    const glm::vec3 point = glm::vec3(pointTransform * glm::vec4(-distance * normal, 1));
    // The inverse transpose keeps the normal perpendicular to the plane under uneven scale, where
    // the plain matrix would tilt it.
    const glm::vec3 n = glm::mat3(glm::inverseTranspose(pointTransform)) * normal;
    return fromPointNormal(point, n);
}

}  // namespace bw
