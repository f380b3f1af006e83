#pragma once

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// The main camera and the screen's density and size, for components that place things on screen.
class ScreenInfo : public Component {
public:
    static inline Ref<ScreenInfo> instance;

    Ref<Camera> mainCamera;
    float dpi = 100;
    float screenWidth = 0;
    float screenHeight = 0;

    template <class T>
    T* getComponentInSelfOrChildren(SceneObject& t) const {
        return t.getComponentInChildren<T>();
    }
    template <class T>
    T* getComponentInSelfOrParent(SceneObject& t) const {
        return t.getComponentInParent<T>();
    }

    float getDpi() const { return dpi; }
    Camera* getCamera() const { return mainCamera.get(); }
    void updateCamera();

protected:
    void awake() override;
};

}  // namespace bw
