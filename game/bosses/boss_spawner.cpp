/*
 * Runs the boss level from its start to the way home. The saved choice picks the coin multiplier
 * and the boss object, then the showcase sequence waits and lets that boss's marks take strokes.
 * The marks pay through the static instance, which awake sets. completeBoss stops the wheel, moves
 * the progress on, tells the listeners and leaves.
 */
#include "game/bosses/boss_spawner.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/bosses/boss_marks.h"
#include "game/bosses/boss_rewards.h"
#include "game/bosses/multiplier_wheel.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"
#include "game/core/level_scenes.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

constexpr int kTaunts = 4;
constexpr int kShowcaseDonePriority = -100;

}  // namespace

void BossSpawner::awake() {
    instance = this;
}

void BossSpawner::start() {
    setUpCoinMultiplier();
    spawnBoss();
    showCoins(read(keys::coins));
    startSequence(showcase());
}

int BossSpawner::chosenBoss() const {
    // Mend of an obvious fault: a saved choice outside the list picks the nearest boss.
    const int last = std::max(0, int(bosses.size()) - 1);
    // With an empty list this gives 0, which is no valid index, so callers still have to compare
    // it with the list's size, as marks does.
    return std::clamp(read(keys::bossNumberClicked), 0, last);
}

void BossSpawner::setUpCoinMultiplier() {
    const float multiplier = bossCoinMultiplier(chosenBoss());
    if (multiplierText) multiplierText->text = "X" + multiplierLabel(multiplier);
    if (GameManager::instance) GameManager::instance->setCoinMultiplier(multiplier);
}

void BossSpawner::spawnBoss() {
    const int chosen = chosenBoss();
    // Switches the others off as well, so the level may be saved with any of them active.
    for (int i = 0; i < int(bosses.size()); ++i)
        if (bosses[size_t(i)]) bosses[size_t(i)]->setActive(i == chosen);
    if (auto* animator = object().getComponent<Animator>())
        animator->setInteger("taunt", engine().random().range(0, kTaunts));
}

BossMarks* BossSpawner::marks() const {
    const int chosen = chosenBoss();
    // Null when the list is empty, the chosen entry is unset or the boss has no marks; the
    // showcase then ends without a fight.
    if (chosen >= int(bosses.size()) || !bosses[size_t(chosen)]) return nullptr;
    return bosses[size_t(chosen)]->getComponentInChildren<BossMarks>();
}

Sequence BossSpawner::showcase() {
    // The level has no route and no start touch: the fight begins once the boss has been shown.
    co_await waitSeconds(showcaseSeconds);
    if (showcaseCamera) showcaseCamera->priority = kShowcaseDonePriority;
    if (BossMarks* fight = marks()) fight->beginFight();
}

void BossSpawner::showCoins(int balance) {
    if (coinsText) coinsText->text = formatCash(balance, 2);
}

void BossSpawner::pay(int coins) {
    // The account returns the balance after the payment, so the text shows what was really added,
    // multiplier included.
    showCoins(GameManager::adjustAndGetCoins(coins));
}

void BossSpawner::completeBoss() {
    // A second press must not get through, or it could move the progress again.
    if (completed_) return;
    completed_ = true;
    // The fallen boss's reward is never lost to a quick tap: a swinging wheel stops where it is.
    if (auto* wheel = object().world().findComponent<MultiplierWheel>()) wheel->onStopClicked();
    // Only the first unbeaten boss moves the progress: with 3 saved, beating boss 3 makes it 4,
    // while replaying boss 1 leaves it at 3.
    if (read(keys::bossNumber) == read(keys::bossNumberClicked)) add(keys::bossNumber, 1);
    // Raised after the progress is saved and before the level is left, so listeners read the new
    // number.
    bossBeaten();
    goHome();
}

void BossSpawner::goHome() {
    // Tweens and the time scale belong to the engine, not to this level, so they are reset before
    // the next one loads.
    engine().tweens().killAll();
    engine().time().setTimeScale(1);
    loadCurrentLevel();
}

BW_REFLECT(BossSpawner) {
    BW_FIELD(multiplierText);
    BW_FIELD(coinsText);
    BW_FIELD(bosses);
    BW_FIELD(showcaseCamera);
    BW_FIELD(showcaseSeconds);
    BW_OPERATION(completeBoss);
}

}  // namespace bw
