#include "game/player/free_look_cam_extention.h"

#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"

namespace bw {

void FreeLookCamExtention::update() {
    if (!freelookCamera) return;
    // Orbiting takes exactly two fingers, so a one-finger swipe never turns the view.
    isMovementAllowed = engine().input().touchCount() == 2;
    freelookCamera->xAxisMaxSpeed = isMovementAllowed ? rotationSpeed : 0;
}

BW_REFLECT(FreeLookCamExtention) {
    type.field("freelookCamera", &FreeLookCamExtention::freelookCamera)
        .field("rotationSpeed", &FreeLookCamExtention::rotationSpeed);
}

}  // namespace bw
