#include "game/ui/progress_bar.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw {

namespace {

constexpr float kFillChangeInterval = 0.05f;

}  // namespace

void ProgressBar::awake() {
    Instance = this;
    if (fillImg) fillImg->fillAmount = 0;
}

void ProgressBar::update() {
    progressFillChangeTimer -= engine().time().deltaTime();
}

void ProgressBar::ChangeEnableStatus(bool status) {
    if (Transform* bar = transform().child(0)) bar->object().setActive(status);
}

void ProgressBar::ChangeProgressFill(float percentage) {
    if (!fillImg || percentage < fillImg->fillAmount || progressFillChangeTimer > 0) return;
    progressFillChangeTimer = kFillChangeInterval;
    fillImg->fillAmount = percentage;
    if (percentage == 1 && finishImg) finishImg->color = fillImg->color;
}

BW_REFLECT(ProgressBar) {
    type.field("fillImg", &ProgressBar::fillImg)
        .field("finishImg", &ProgressBar::finishImg)
        .operation("ChangeEnableStatus", &ProgressBar::ChangeEnableStatus)
        .operation("ChangeProgressFill", &ProgressBar::ChangeProgressFill);
}

}  // namespace bw
