#pragma once

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace bw {

// Full-screen pictures under the in-level display: a cool, washed-out tint that fades in while
// time runs slowed, and a short white flash on every cut. Fades run in real time. Reduced motion
// shows neither.
class ScreenGrade : public Component {
public:
    static inline Ref<ScreenGrade> instance;

    Ref<Image> slowMotionTint;
    Ref<Image> cutFlash;
    glm::vec4 tintColour{0.3f, 0.44f, 0.68f, 0.3f};  // RGBA 0 to 1; alpha at full slow motion
    float tintFadeSeconds = 0.15f;                   // real seconds [> 0]
    float flashAlpha = 0.35f;                        // at the flash's start [0, 1]
    float flashSeconds = 0.12f;                      // real seconds to fade out [> 0]

    void flash();
    float tintAlpha() const { return tintAlpha_; }
    float flashAlphaNow() const {
        return flashLeft_ > 0 ? flashAlpha * flashLeft_ / flashSeconds : 0;
    }

protected:
    void awake() override;
    void update() override;

private:
    void show();

    float tintAlpha_ = 0;  // [0, tintColour.a]
    float flashLeft_ = 0;  // real seconds [>= 0]
};

}  // namespace bw
