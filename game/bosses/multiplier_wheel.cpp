/*
 * Swings an arrow over a wheel and turns the angle at which the player stops it into a payout.
 * start() launches swing(), which steps the arrow to and fro until stopped_ is set.
 * onStopClicked() sets that flag, reads the angle once, maps it through multiplierAt() and pays.
 * Angles run from 0 to 360 degrees, so positions just below zero read as values just under 360.
 */
#include "game/bosses/multiplier_wheel.h"

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/bosses/boss_rewards.h"
#include "game/bosses/boss_spawner.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"

namespace bw {

namespace {

// The arrow turns up while below the edge (or wrapped past 300), then down while above 327 (or
// below 100), so it swings across the top of the wheel.
constexpr float kWrappedLow = 300;   // degrees
constexpr float kLowerEdge = 327;    // degrees
constexpr float kWrappedHigh = 100;  // degrees
// Where the arrow pays 1.5 and where it pays 3; everywhere else pays 2.
constexpr float kLowBandFrom = 6.577f, kLowBandTo = 40;           // degrees, open at both ends
constexpr float kHighBandFrom = 339.659f, kHighBandTo = 352.88f;  // degrees, closed at the top
constexpr float kLowMultiplier = 1.5f;
constexpr float kHighMultiplier = 3;
constexpr float kMiddleMultiplier = 2;
constexpr float kHideStopSeconds = 1;  // real seconds

}  // namespace

float MultiplierWheel::multiplierAt(float degrees) {
    // For example, 20 pays 1.5, 345 pays 3, and both 0 and 335 lie outside the two bands and pay
    // 2.
    if (degrees > kLowBandFrom && degrees < kLowBandTo) return kLowMultiplier;
    if (degrees > kHighBandFrom && degrees <= kHighBandTo) return kHighMultiplier;
    return kMiddleMultiplier;
}

void MultiplierWheel::start() {
    startSequence(swing());
}

float MultiplierWheel::arrowAngle() const {
    return arrow ? arrow->transform().eulerAngles().z : 0;
}

void MultiplierWheel::turnArrow(float degrees) {
    if (arrow) arrow->transform().rotate(glm::vec3(0, 0, degrees));
}

Sequence MultiplierWheel::swing() {
    while (!stopped_ && arrow) {
        // An arrow that overshoots the downward pass to 326 is still above 300, so it turns up
        // again, through 360 to 33.
        while (!stopped_ && (arrowAngle() < kSwingEdge || arrowAngle() > kWrappedLow)) {
            turnArrow(speed * engine().time().deltaTime());
            co_await nextPhysicsStep();
        }
        while (!stopped_ && (arrowAngle() > kLowerEdge || arrowAngle() < kWrappedHigh)) {
            turnArrow(-speed * engine().time().deltaTime());
            co_await nextPhysicsStep();
        }
        // At an angle from 100 to 300 neither inner loop runs, and this wait is then the only
        // place where the outer loop yields.
        co_await nextPhysicsStep();
    }
}

void MultiplierWheel::onStopClicked() {
    if (stopped_) return;
    stopped_ = true;
    multiplier_ = multiplierAt(arrowAngle());
    Log::debug("YOU GOT: " + multiplierLabel(multiplier_));
    const int before = GameManager::adjustAndGetCoins(0);
    // The cast drops the fraction: a death reward of 25 at 1.5 pays 37.
    const int reward = int(float(deathReward()) * multiplier_);
    if (BossSpawner::instance)
        BossSpawner::instance->pay(reward);
    else
        GameManager::adjustAndGetCoins(reward);
    // Shows how far the balance moved, not the computed reward.
    if (rewardText)
        rewardText->text = "+" + formatCash(GameManager::adjustAndGetCoins(0) - before, 2);
    startSequence(hideStopControl());
}

Sequence MultiplierWheel::hideStopControl() {
    co_await waitRealSeconds(kHideStopSeconds);
    if (!transform().children().empty()) transform().children().front()->object().setActive(false);
}

BW_REFLECT(MultiplierWheel) {
    BW_FIELD(arrow);
    BW_FIELD(rewardText);
    BW_FIELD(speed);
    BW_OPERATION(onStopClicked);
}

}  // namespace bw
