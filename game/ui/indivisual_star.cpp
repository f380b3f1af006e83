/*
 * Keeps one star's fill, glow and goal number in step. InitalSetup empties the star and writes its
 * goal, then Change moves the fill, while update runs down the timer that limits how often Change
 * may act.
 */
#include "game/ui/indivisual_star.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"
#include "game/ui/newest_star_ui.h"
#include "game/ui/ui_pulse.h"

namespace bw {

namespace {

constexpr float kChangeInterval = 0.01f;

}  // namespace

void IndivisualSTar::awake() {
    if (!anim) anim = object().getComponent<UiPulse>();
    if (myOutlne) myOutlne->setActive(false);
}

void IndivisualSTar::update() {
    updateStarTimer -= engine().time().deltaTime();
}

float IndivisualSTar::fill() const {
    return fillImg ? fillImg->fillAmount : 0;
}

void IndivisualSTar::InitalSetup(int index) {
    const int perStar = NewestStarUI::Instance ? NewestStarUI::Instance->slicesPerStar : 15;
    // With 15 pieces per star the three goals read 15, 30 and 45.
    if (starsGoalTxt) starsGoalTxt->text = std::to_string(perStar * (index + 1));
    if (fillImg) fillImg->fillAmount = 0;
    if (myOutlne) myOutlne->setActive(false);
}

void IndivisualSTar::Change(float fillPercentage, bool playAnim, bool force) {
    // An unchanged fill leaves before the timer restarts, so a star that is already full does not
    // pulse again.
    if (!fillImg || fillPercentage == fillImg->fillAmount) return;
    // A change that comes too early is dropped, not queued; the caller has to send it again or
    // force it.
    if (updateStarTimer > 0 && !force) return;
    updateStarTimer = kChangeInterval;
    if (fillPercentage == 0 && myOutlne) myOutlne->setActive(false);
    if (fillPercentage == 1 && fillImg->fillAmount != 1) {
        if (anim) anim->Play(playAnim ? "pulseStar" : "smallPulse");
        if (myOutlne) myOutlne->setActive(true);
    }
    fillImg->fillAmount = fillPercentage;
}

BW_REFLECT(IndivisualSTar) {
    type.field("fillImg", &IndivisualSTar::fillImg)
        .field("myOutlne", &IndivisualSTar::myOutlne)
        .field("starsGoalTxt", &IndivisualSTar::starsGoalTxt)
        .field("anim", &IndivisualSTar::anim);
}

}  // namespace bw
