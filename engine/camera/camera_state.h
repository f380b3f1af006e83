#pragma once

#include "engine/scene/math.h"

namespace bw {

// Where a camera is and what it sees.
struct CameraState {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

// `t` 0 gives `a`, 1 gives `b`.
CameraState blendStates(const CameraState& a, const CameraState& b, float t);

}  // namespace bw
