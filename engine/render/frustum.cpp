/*
 * Tests boxes against a camera's view volume and moves boxes into world space for that.
 */
#include "engine/render/frustum.h"

#include <glm/gtc/matrix_access.hpp>

namespace bw {

Bounds transformBounds(const Bounds& local, const glm::mat4& model) {
    const glm::vec3 centre = glm::vec3(model * glm::vec4(local.center(), 1));
    const glm::vec3 half = local.size() * 0.5f;
    const glm::mat3 m(model);
    // Absolute columns give the reach on each axis: half sizes (1, 2, 3) turned 90 degrees about y
    // become (3, 2, 1).
    const glm::vec3 extent =
        glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    return {centre - extent, centre + extent};
}

Frustum::Frustum(const glm::mat4& vp) {
    const glm::vec4 x = glm::row(vp, 0), y = glm::row(vp, 1), z = glm::row(vp, 2),
                    w = glm::row(vp, 3);
    // A point is in view when -w <= x, y, z <= w in clip space; each plane is one of these
    // inequalities.
    planes_[0] = w + x;
    planes_[1] = w - x;
    planes_[2] = w + y;
    planes_[3] = w - y;
    planes_[4] = w + z;
    planes_[5] = w - z;
}

bool Frustum::intersects(const Bounds& box) const {
    for (const glm::vec4& p : planes_) {
        // The corner furthest along the plane's normal.
        const glm::vec3 corner{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                               p.z >= 0 ? box.max.z : box.min.z};
        // If even this corner is behind one plane, the whole box is outside.
        if (glm::dot(glm::vec3(p), corner) + p.w < 0) return false;
    }
    return true;
}

}  // namespace bw
