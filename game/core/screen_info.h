#pragma once

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// The main camera and the screen's density and width, for components that place things on screen.
class ScreenInfo : public Component {
public:
    static inline Ref<ScreenInfo> instance;

    Ref<Camera> mainCamera;
    float dpi = 100;        // dots per inch
    float screenWidth = 0;  // pixels

    float getDpi() const { return dpi; }
    Camera* getCamera() const { return mainCamera.get(); }
    void updateCamera();

protected:
    void awake() override;
};

}  // namespace bw
