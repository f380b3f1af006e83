#pragma once

#include <glm/glm.hpp>

namespace bw {

// The points x with dot(normal, x) + distance == 0, for a unit normal. "Above" is the side the
// normal points to.
struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0;

    // `normal` of any length but 0, and finite like `point` (BW_ASSERT).
    static Plane fromPointNormal(const glm::vec3& point, const glm::vec3& normal);

    // Finite, with a normal of unit length (to within 1e-3) or none at all (a plane that cuts
    // nothing): what the cutting calls ask for.
    bool valid() const;
    float signedDistance(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    // The same plane seen through `pointTransform` (e.g. world to local), normal kept unit.
    Plane transformed(const glm::mat4& pointTransform) const;
};

}  // namespace bw
