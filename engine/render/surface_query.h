#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

namespace bw {

struct SurfaceHit {
    glm::vec3 point{0};
    glm::vec3 normal{0, 1, 0};
};

// Where a moving point meets the scene's surfaces. The physics module provides one by installing an
// engine system that also implements this; without one, particles meet a flat floor at their own
// floor height.
class SurfaceQuery {
public:
    virtual ~SurfaceQuery() = default;
    // The first surface on the segment from `from` to `to` on one of the layers in `layerMask`.
    [[nodiscard]] virtual std::optional<SurfaceHit> castSegment(const glm::vec3& from,
                                                                const glm::vec3& to,
                                                                uint32_t layerMask) const = 0;
};

// The fallback: a horizontal plane at `height`, met from above.
class FloorPlane : public SurfaceQuery {
public:
    explicit FloorPlane(float height) : height_(height) {}
    [[nodiscard]] std::optional<SurfaceHit> castSegment(const glm::vec3& from, const glm::vec3& to,
                                                        uint32_t layerMask) const override;

private:
    float height_;
};

}  // namespace bw
