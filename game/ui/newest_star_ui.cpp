/*
 * Turns the pieces cut from an enemy group into up to three stars, and the full stars into coins.
 * ChangeEnableStatus(true) opens a fight with empty stars, UpdateFills recounts the pieces as it
 * goes on, and ChangeEnableStatus(false) pays and hides the row. fullStar carries the result from
 * the counting to the payment.
 */
#include "game/ui/newest_star_ui.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/helper_methods.h"
#include "game/enemies/enemy_group.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/ui/indivisual_star.h"
#include "game/ui/new_in_game.h"
#include "game/ui/ui_flight.h"
#include "game/ui/win_ui.h"

namespace bw {

namespace {

constexpr int kStars = 3;
constexpr float kCoinFlightSeconds = 0.38f;
constexpr float kHideFightCoinsSeconds = 0.6f;
// A full star pays the average upgrade price over this.
constexpr int kStarRewardDivisor = 20;

int countSliceables(SceneObject& group) {
    return int(group.getComponentsInChildren<Sliceable>(true).size());
}

}  // namespace

void NewestStarUI::awake() {
    Instance = this;
}

void NewestStarUI::start() {
    if (holder) {
        for (size_t i = 0; i < size_t(kStars); ++i) {
            Transform* child = holder->transform().child(i);
            // Stars are taken from the holder's first children in order; a holder with fewer than
            // three gives a shorter row.
            if (!child) break;
            child->object().setActive(true);
            auto* star = child->object().getComponent<IndivisualSTar>();
            if (!star) continue;
            star->InitalSetup(int(i));
            allStar.emplace_back(star);
        }
    }
    if (contentDisabler) contentDisabler->setActive(false);
}

// Recounts the whole group each time, so a change that a star dropped for coming too early is made
// good by a later call. With 15 per star, 20 pieces fill star 0, put star 1 at 5/15 and set
// fullStar to 1. slicesPerStar must be above zero, as it divides.
void NewestStarUI::UpdateFills(EnemyGroup* eg) {
    if (!eg) return;
    const int pieces = countSliceables(eg->object());
    currentGroupSlices = pieces;
    const int full = pieces / slicesPerStar;
    const int stars = int(allStar.size());
    if (full < stars) {
        if (allStar[size_t(full)])
            allStar[size_t(full)]->Change(float(pieces % slicesPerStar) / float(slicesPerStar),
                                          true, false);
        fullStar = full;
        for (int i = 0; i < full; ++i)
            if (allStar[size_t(i)]) allStar[size_t(i)]->Change(1, true, false);
        return;
    }
    for (const Ref<IndivisualSTar>& star : allStar)
        if (star) star->Change(1, true, false);
    // One more than there are stars; payStarReward cuts it back to the row's length.
    fullStar = stars + 1;
}

void NewestStarUI::ChangeEnableStatus(bool status) {
    if (status) {
        if (contentDisabler) contentDisabler->setActive(true);
        for (const Ref<IndivisualSTar>& star : allStar) {
            if (!star) continue;
            // Forced, so that the reset is not lost to the limit on how often a star may change.
            star->Change(0, true, true);
            if (star->starsGoalTxt) star->starsGoalTxt->color = glm::vec4(1);
        }
        fullStar = 0;
        return;
    }
    // Must be checked before the row is hidden: an active row means the fight is still unpaid, so
    // a second call with false pays nothing.
    if (contentDisabler && contentDisabler->activeSelf()) payStarReward();
    if (contentDisabler) contentDisabler->setActive(false);
    AddSlicesToOverall();
}

void NewestStarUI::AddSlicesToOverall() {
    totalSlices += currentGroupSlices;
    // Cleared once added, so calling this twice does not count a group twice.
    currentGroupSlices = 0;
}

void NewestStarUI::payStarReward() {
    const int full = std::min(int(allStar.size()), fullStar);
    if (full <= 0) {
        startSequence(hideFightCoins());
        return;
    }
    // Whole-number division: an average price of 250 pays 12 per star, 36 for three.
    const int reward = Z_NewestUpgradeSystem::GetAvaragePrice() / kStarRewardDivisor;
    for (int i = 0; i < full; ++i) flyStarCoin(i, reward, i == full - 1);
}

void NewestStarUI::flyStarCoin(int star, int reward, bool last) {
    // The level's sum grows when the coin sets off, the player's counter when it lands.
    if (WinUi::Instance) WinUi::Instance->cashGainedThisLvl += reward;
    // The callback runs later, so it holds a Ref and checks it before starting a sequence on this
    // component.
    Ref<NewestStarUI> self = this;
    auto pay = [self, reward, last] {
        if (NewInGame::Instance) NewInGame::Instance->IncrementCash(reward);
        if (last && self) self->startSequence(self->hideFightCoins());
    };
    const Ref<IndivisualSTar>& from = allStar[size_t(star)];
    const glm::vec2 start = from ? screenCenterOf(from->object()) : glm::vec2(0);
    SceneObject* coin =
        from && cashRewardObj ? spawnOnCanvas(cashRewardObj.name, object(), start) : nullptr;
    // Without a coin to fly or a counter to fly to, the payment is made at once, so the closing
    // step after the last star still runs.
    if (!coin || !NewInGame::Instance) {
        pay();
        return;
    }
    growThenFly(*coin, start, NewInGame::Instance->cashIconOnScreen(start),
                0.1f * float(star) + 0.15f, false, kCoinFlightSeconds, pay);
}

Sequence NewestStarUI::hideFightCoins() {
    co_await HelperMethods::IndependedTimeScaleWait(kHideFightCoinsSeconds);
    if (NewInGame::Instance) NewInGame::Instance->EnableCashEarnedTxt(false);
}

Sequence NewestStarUI::TimerCountdown(float time) {
    if (!timerFillImg || time <= 0) co_return;
    timerFillImg->fillAmount = 1;
    float left = time;
    while (left > 0) {
        co_await nextFrame();
        const float scale = engine().time().timeScale();
        // Dividing by the time scale turns game time back into real time: 0.01 s at half speed
        // takes 0.02 s off. At scale 0 the countdown stands still.
        if (scale > 0) left -= engine().time().deltaTime() / scale;
        if (timerFillImg) timerFillImg->fillAmount = std::max(left, 0.0f) / time;
    }
}

BW_REFLECT(NewestStarUI) {
    type.field("holder", &NewestStarUI::holder)
        .field("contentDisabler", &NewestStarUI::contentDisabler)
        .field("slicesPerStar", &NewestStarUI::slicesPerStar)
        .field("cashRewardObj", &NewestStarUI::cashRewardObj)
        .field("timerFillImg", &NewestStarUI::timerFillImg)
        .operation("ChangeEnableStatus", &NewestStarUI::ChangeEnableStatus)
        .operation("AddSlicesToOverall", &NewestStarUI::AddSlicesToOverall);
}

}  // namespace bw
