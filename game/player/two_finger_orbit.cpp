#include "game/player/two_finger_orbit.h"

#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"

namespace bw {

void TwoFingerOrbit::update() {
    if (!freeLookCamera) return;
    // Orbiting takes exactly two fingers, so a one-finger swipe never turns the view.
    isMovementAllowed = engine().input().touchCount() == 2;
    freeLookCamera->xAxisMaxSpeed = isMovementAllowed ? rotationSpeed : 0;
}

BW_REFLECT(TwoFingerOrbit) {
    BW_FIELD(freeLookCamera);
    BW_FIELD(rotationSpeed);
}

}  // namespace bw
