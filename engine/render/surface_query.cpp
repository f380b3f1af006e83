/*
 * Meets a moving point with an endless horizontal floor, hit only on the way down.
 */
#include "engine/render/surface_query.h"

namespace bw {

std::optional<SurfaceHit> FloorPlane::castSegment(const glm::vec3& from, const glm::vec3& to,
                                                  uint32_t /*layerMask*/) const {
    // Starting on the floor counts but ending on it does not, which also keeps the divisor below
    // positive.
    if (from.y < height_ || to.y >= height_) return std::nullopt;
    const float t = (from.y - height_) / (from.y - to.y);
    return SurfaceHit{glm::mix(from, to, t), {0, 1, 0}};
}

}  // namespace bw
