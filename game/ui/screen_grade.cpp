/*
 * Drives two full-screen images from the clock: update moves the tint level toward its target and
 * counts the flash down, and show copies both into the images. flash only refills the countdown,
 * so the fade itself happens in update. Reduced motion blocks new flashes and makes the tint fade
 * out.
 */
#include "game/ui/screen_grade.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"
#include "game/core/player_settings.h"

namespace bw {

void ScreenGrade::awake() {
    instance = this;
    show();
}

void ScreenGrade::flash() {
    if (reducedMotion()) return;
    flashLeft_ = flashSeconds;
    show();
}

void ScreenGrade::update() {
    const Time& time = engine().time();
    const float real = time.unscaledDeltaTime();
    // Paused (scale 0) is not slow motion: the tint is for play that crawls.
    const bool slowed = time.timeScale() > 0 && time.timeScale() < 1 && !reducedMotion();
    // The full fade takes tintFadeSeconds whatever the tint's alpha: with alpha 0.3 and 0.15 s, a
    // frame of 0.015 s moves it by 0.03. The floor prevents a division by zero.
    const float step = tintColour.a * real / std::max(tintFadeSeconds, 1e-3f);
    tintAlpha_ = std::clamp(tintAlpha_ + (slowed ? step : -step), 0.0f, tintColour.a);
    flashLeft_ = std::max(flashLeft_ - real, 0.0f);
    show();
}

void ScreenGrade::show() {
    if (slowMotionTint) {
        slowMotionTint->colour = {glm::vec3(tintColour), tintAlpha_};
        slowMotionTint->object().setActive(tintAlpha_ > 0);
    }
    if (cutFlash) {
        cutFlash->colour.a = flashAlphaNow();
        cutFlash->object().setActive(flashLeft_ > 0);
    }
}

BW_REFLECT(ScreenGrade) {
    BW_FIELD(slowMotionTint);
    BW_FIELD(cutFlash);
    BW_FIELD(tintColour);
    BW_FIELD(tintFadeSeconds);
    BW_FIELD(flashAlpha);
    BW_FIELD(flashSeconds);
    BW_OPERATION(flash);
}

}  // namespace bw
