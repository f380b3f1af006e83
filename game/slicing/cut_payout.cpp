/*
 * Pays coins for cuts and shows the payment as a coin flying to the counter. payForCut starts the
 * cool-down that update runs down in real time, then adds to the level HUD and to the win screen's
 * level total. The amount per cut follows the average upgrade price and is worked out in start or
 * by a later call of updateCoinsPerCut.
 */
#include "game/slicing/cut_payout.h"

#include <algorithm>

#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/player/cash_drop.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/level_hud.h"
#include "game/ui/ui_flight.h"
#include "game/ui/ui_pulse.h"
#include "game/ui/win_screen.h"

namespace bw {

namespace {

constexpr CoinFlight kCutCoinFlight{
    .growSeconds = 0.06f, .growInRealTime = true, .flySeconds = 0.35f};

// The coin the cut paid flies from under the finger to the counter; the counter already shows
// the payment, the flight shows where it came from.
void flyCutCoin(LevelHud& hud) {
    if (!hud.coinIcon) return;
    const glm::vec2 from = engine().input().pointerPosition();
    SceneObject* coin = spawnOnCanvas("flyingCoin", *hud.coinIcon, from);
    if (!coin) return;
    // The HUD may be gone when the coin lands, so the callback holds a Ref and checks it.
    Ref<LevelHud> counter = &hud;
    growThenFly(*coin, from, hud.coinIconOnScreen(from), kCutCoinFlight, [counter] {
        if (counter && counter->coinPulse) counter->coinPulse->play("cashPulse");
    });
}

}  // namespace

BW_REFLECT(CutPayout) {
    BW_FIELD(coinsPerCut);
    BW_FIELD(coinPool);
    BW_OPERATION(updateCoinsPerCut);
}

void CutPayout::awake() {
    levelHud = object().world().findComponent<LevelHud>(true);
}

void CutPayout::start() {
    updateCoinsPerCut();
}

void CutPayout::update() {
    // Real time: a frozen game (scale 0) holds the cool-down where it is.
    const Time& time = engine().time();
    if (timer > -1 && time.timeScale() != 0) timer -= time.deltaTime() / time.timeScale();
}

void CutPayout::updateCoinsPerCut() {
    // Whole-number division: a price of 450 gives 4 coins, while 150 gives 1 and is raised to 2.
    coinsPerCut = std::max(UpgradePanel::averagePrice() / 100, 2);
}

int CutPayout::maxPaymentsPerCut() const {
    // The division comes first and drops the rest: 104 gives 20 × 3 = 60, and a price below 5
    // gives 0.
    return UpgradePanel::averagePrice() / 5 * 3;
}

void CutPayout::payForCut() {
    if (timer > 0) return;
    // Set before paying and lowered only in update, so further calls in the same frame pay
    // nothing.
    timer = kCoolDown;
    if (levelHud) {
        levelHud->payCoins(std::max(coinsPerCut, 1));
        flyCutCoin(*levelHud);
    }
    if (WinScreen::instance) WinScreen::instance->addLevelCoins(coinsPerCut);
}

void CutPayout::returnCashToPool(CashDrop* cashObj) {
    if (!cashObj) return;
    coinPool.push_back(cashObj);
    cashObj->object().setActive(false);
    cashObj->carry(coinsPerCut);
}

}  // namespace bw
