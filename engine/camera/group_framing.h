#pragma once

#include <vector>

#include "engine/camera/camera_state.h"

namespace bw {

// A point a camera must keep in view, with the room it needs around it.
struct FramedPoint {
    glm::vec3 at{0};
    float radius = 0;  // metres [>= 0]
};

// The lens and the part of the screen a group must lie in.
struct FramingLens {
    float aspect = 1;  // width over height [> 0]
    // Left, bottom, right, top of the viewport (0 to 1) the points must lie in; it must hold
    // the screen's centre, where the points go when the camera backs off.
    glm::vec4 safeArea{0, 0, 1, 1};
    float padding = 1;  // shrinks the safe area about its centre [>= 1]
};

// Turns `start` (keeping it upright) so the points sit in the middle of the safe area, then backs
// it off along its view until every point with its radius is inside the safe area.
CameraState frameGroupPoints(const CameraState& start, const std::vector<FramedPoint>& points,
                             const FramingLens& lens);
// Only backs `start` off along its view, as far as the points need (not at all when they fit).
CameraState backOffToFrame(const CameraState& start, const std::vector<FramedPoint>& points,
                           const FramingLens& lens);

}  // namespace bw
