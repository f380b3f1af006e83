#pragma once

#include "engine/camera/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// Lets two fingers (or the secondary mouse button) orbit a free-look camera.
class TwoFingerOrbit : public Component {
public:
    Ref<FreeLookCamera> freeLookCamera;
    float rotationSpeed = 200;  // degrees per second of real time [>= 0]
    bool isMovementAllowed = false;

protected:
    void update() override;
};

}  // namespace bw
