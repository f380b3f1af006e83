#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh.h"

namespace bw {

struct RibbonPoint {
    glm::vec3 position{0};
    float width = 0.1f;
    glm::vec4 colour{1};
};

// Refills `mesh` with a strip through the points that turns its face to the camera: two vertices
// per point, U across, V from the first point (0) to the last (1). Fewer than two points leave it
// empty.
void buildRibbon(const std::vector<RibbonPoint>& points, const glm::vec3& cameraPosition,
                 Mesh& mesh);

}  // namespace bw
