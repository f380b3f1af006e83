#pragma once

#include <string>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"

namespace bw {

// Small services many components share. The static ones work without a HelperMethods in the
// scene.
class HelperMethods : public Component {
public:
    static inline Ref<HelperMethods> Instance;

    Ref<Camera> myCamera;
    float DPI = 100;
    float ScreenWidth = 0;
    float ScreenHeight = 0;

    // Counts real time while the game runs at any time scale; stands still while it is 0.
    static Sequence IndependedTimeScaleWait(float time);
    // Whether the pointer is over a UI element, leaving out those on layer 2.
    static bool IsPointerOverUI();
    // 1,000 and more as a rounded value with "K", "M" or "B" ("1.5K"); smaller and negative
    // amounts as they are.
    static std::string NumberToCashFormat(int num, int decimalPoints);

    template <class T>
    T* GetComponentInSelfOrChildren(SceneObject& t) const {
        return t.getComponentInChildren<T>();
    }
    template <class T>
    T* GetComponentInSelfOrParent(SceneObject& t) const {
        return t.getComponentInParent<T>();
    }

    float GetDpi() const { return DPI; }
    Camera* GetCamera() const { return myCamera.get(); }
    void UpdateCamera();

protected:
    void awake() override;
};

}  // namespace bw
