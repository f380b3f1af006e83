#pragma once

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"

namespace bw {

// The ninja's hit points and the small display above it.
class PlayerHealth : public Component {
public:
    static inline Ref<PlayerHealth> Instance;

    Ref<Canvas> myCanvas;
    glm::vec3 originalLocalHealthCanvasPos{0};

    // Shows the display back at its first place, or hides it.
    void SetCanvasStatus(bool status);

protected:
    void awake() override;
    void start() override;
};

}  // namespace bw
