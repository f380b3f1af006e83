#pragma once

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace bw {

// The box `local` occupies after `model` (axis-aligned around the transformed box).
Bounds transformBounds(const Bounds& local, const glm::mat4& model);

// The six planes of a camera's view volume, for culling.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool intersects(const Bounds& box) const;

private:
    glm::vec4 planes_[6];  // inward normals in xyz
};

}  // namespace bw
