/*
 * Spreads the pieces of a fight over the stars in order and pays coins for the full ones when the
 * fight ends. start gathers the stars, refillStars sets their fill and fullStars, and
 * setShown(false) pays from fullStars, hides the row and adds the pieces to the level total. Each
 * paid star launches a coin, and the display is credited when it lands. The fight's coins are
 * reset a short wait after the last payment.
 */
#include "game/ui/slice_star_row.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/unpaused_wait.h"
#include "game/enemies/enemy_group.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/level_hud.h"
#include "game/ui/slice_star.h"
#include "game/ui/ui_flight.h"
#include "game/ui/win_screen.h"

namespace bw {

namespace {

constexpr int kStars = 3;
constexpr float kCoinFlightSeconds = 0.38f;     // real seconds
constexpr float kHideFightCoinsSeconds = 0.6f;  // real seconds
// A full star pays the average upgrade price over this.
constexpr int kStarRewardDivisor = 20;

int countSliceables(SceneObject& group) {
    return int(group.getComponentsInChildren<Sliceable>(true).size());
}

}  // namespace

void SliceStarRow::awake() {
    instance = this;
}

void SliceStarRow::start() {
    if (holder) {
        for (size_t i = 0; i < size_t(kStars); ++i) {
            Transform* child = holder->transform().child(i);
            if (!child) break;
            child->object().setActive(true);
            auto* star = child->object().getComponent<SliceStar>();
            // rowStars can end up with fewer than kStars entries, so the other methods go by its
            // size.
            if (!star) continue;
            star->setUpGoal(int(i));
            rowStars.emplace_back(star);
        }
    }
    if (rowContent) rowContent->setActive(false);
}

void SliceStarRow::refillStars(EnemyGroup* enemyGroup) {
    if (!enemyGroup) return;
    const int pieces = countSliceables(enemyGroup->object());
    // Replaced, not added to, because each call counts the whole group again.
    fightSlices = pieces;
    // With 15 per star, 37 pieces make 2 full stars and fill the third to 7 / 15, about 0.47. From
    // 45 on, three stars are all full and the code below the branch runs.
    const int full = pieces / slicesPerStar;
    const int stars = int(rowStars.size());
    if (full < stars) {
        if (rowStars[size_t(full)])
            rowStars[size_t(full)]->setFill(float(pieces % slicesPerStar) / float(slicesPerStar));
        fullStars = full;
        for (int i = 0; i < full; ++i)
            if (rowStars[size_t(i)]) rowStars[size_t(i)]->setFill(1);
        return;
    }
    for (const Ref<SliceStar>& star : rowStars)
        if (star) star->setFill(1);
    // One past the star count marks a complete row; payStarReward cuts it back to the count.
    fullStars = stars + 1;
}

void SliceStarRow::setShown(bool status) {
    if (status) {
        if (rowContent) rowContent->setActive(true);
        for (const Ref<SliceStar>& star : rowStars) {
            if (!star) continue;
            star->setFill(0, {.force = true});
            if (star->goalText) star->goalText->colour = glm::vec4(1);
        }
        fullStars = 0;
        return;
    }
    // Only a row still switched on pays, so a second call with false does not pay the same stars
    // again. This must therefore come before the row is hidden.
    if (rowContent && rowContent->activeSelf()) payStarReward();
    if (rowContent) rowContent->setActive(false);
    addFightSlicesToTotal();
}

void SliceStarRow::addFightSlicesToTotal() {
    totalSlices_ += fightSlices;
    fightSlices = 0;
}

void SliceStarRow::payStarReward() {
    const int full = std::min(int(rowStars.size()), fullStars);
    if (full <= 0) {
        startSequence(hideFightCoins());
        return;
    }
    // Whole-number division: an average price of 250 gives 12 coins a star.
    const int reward = UpgradePanel::averagePrice() / kStarRewardDivisor;
    for (int i = 0; i < full; ++i) flyStarCoin(i, reward, i == full - 1);
}

void SliceStarRow::flyStarCoin(int star, int reward, bool last) {
    if (WinScreen::instance) WinScreen::instance->addLevelCoins(reward);
    Ref<SliceStarRow> self = this;
    // Runs after the flight, so it holds a Ref and tests it instead of relying on this. Only the
    // last star starts the hide sequence, which keeps it to one run per fight.
    auto pay = [self, reward, last] {
        if (LevelHud::instance) LevelHud::instance->payCoins(reward);
        if (last && self) self->startSequence(self->hideFightCoins());
    };
    const Ref<SliceStar>& from = rowStars[size_t(star)];
    const glm::vec2 start = from ? screenCentreOf(from->object()) : glm::vec2(0);
    SceneObject* coin =
        from && rewardCoin ? spawnOnCanvas(rewardCoin.name, object(), start) : nullptr;
    // Without a flight nothing would call pay later, so it runs at once and the last star still
    // starts the hide sequence.
    if (!coin || !LevelHud::instance) {
        pay();
        return;
    }
    // Later stars grow for longer, 0.15, 0.25 and 0.35 s for stars 0, 1 and 2, so the coins set
    // off one after another.
    growThenFly(*coin, start, LevelHud::instance->coinIconOnScreen(start),
                {.growSeconds = 0.1f * float(star) + 0.15f, .flySeconds = kCoinFlightSeconds}, pay);
}

Sequence SliceStarRow::hideFightCoins() {
    co_await waitUnpausedRealSeconds(kHideFightCoinsSeconds);
    if (LevelHud::instance) LevelHud::instance->resetFightCoins(false);
}

Sequence SliceStarRow::timerCountdown(float time) {
    if (!timerFill || time <= 0) co_return;
    timerFill->fillAmount = 1;
    float left = time;
    while (left > 0) {
        co_await nextFrame();
        const float scale = engine().time().timeScale();
        // Dividing by the scale turns game time back into real time: 0.008 s at scale 0.5 counts
        // as 0.016 s. At scale 0 nothing is taken off, so the countdown waits out a pause.
        if (scale > 0) left -= engine().time().deltaTime() / scale;
        if (timerFill) timerFill->fillAmount = std::max(left, 0.0f) / time;
    }
}

BW_REFLECT(SliceStarRow) {
    BW_FIELD(holder);
    BW_FIELD(rowContent);
    BW_FIELD(slicesPerStar);
    BW_FIELD(rewardCoin);
    BW_FIELD(timerFill);
    BW_OPERATION(setShown);
    BW_OPERATION(addFightSlicesToTotal);
}

}  // namespace bw
