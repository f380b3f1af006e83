/*
 * Shows one star filling up and marks the moment it becomes full. The fill image itself holds the
 * current share, and setFill compares against it, so repeating a share does nothing. update runs
 * down the cooldown that setFill checks and restarts.
 */
#include "game/ui/slice_star.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"
#include "game/ui/slice_star_row.h"
#include "game/ui/ui_pulse.h"

namespace bw {

namespace {

constexpr float kChangeInterval = 0.01f;  // game seconds

}  // namespace

void SliceStar::awake() {
    if (!pulse) pulse = object().getComponent<UiPulse>();
    if (glow) glow->setActive(false);
}

void SliceStar::update() {
    changeCooldown -= engine().time().deltaTime();
}

float SliceStar::fill() const {
    return fillImage ? fillImage->fillAmount : 0;
}

void SliceStar::setUpGoal(int index) {
    // With 15 pieces per star, stars 0, 1 and 2 show 15, 30 and 45. The same 15 is used when no
    // row exists.
    const int perStar = SliceStarRow::instance ? SliceStarRow::instance->slicesPerStar : 15;
    if (goalText) goalText->text = std::to_string(perStar * (index + 1));
    if (fillImage) fillImage->fillAmount = 0;
    if (glow) glow->setActive(false);
}

void SliceStar::setFill(float share, StarFill options) {
    if (!fillImage || share == fillImage->fillAmount) return;
    // A change that comes during the wait is dropped, not queued, so the caller has to send it
    // again.
    if (changeCooldown > 0 && !options.force) return;
    changeCooldown = kChangeInterval;
    if (share == 0 && glow) glow->setActive(false);
    if (share == 1 && fillImage->fillAmount != 1) {
        if (pulse) pulse->play("pulseStar");
        if (glow) glow->setActive(true);
    }
    fillImage->fillAmount = share;
}

BW_REFLECT(SliceStar) {
    BW_FIELD(fillImage);
    BW_FIELD(glow);
    BW_FIELD(goalText);
    BW_FIELD(pulse);
}

}  // namespace bw
