/*
 * Mixes two camera states: position and field of view linearly, rotation by slerp.
 */
#include "engine/camera/camera_state.h"

namespace bw {

CameraState blendStates(const CameraState& a, const CameraState& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

}  // namespace bw
