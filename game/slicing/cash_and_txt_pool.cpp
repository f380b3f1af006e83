/*
 * Pays coins for cuts and takes back coin drops. The pay per cut is worked out from the average
 * upgrade price when the component starts, and a cool-down of 0.1 s then swallows pay calls that
 * come too close together. One paying call feeds both the in-game counter and the win screen's
 * total for the level.
 */
#include "game/slicing/cash_and_txt_pool.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/player/cash_drop.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/ui/new_in_game.h"
#include "game/ui/win_ui.h"

namespace bw {

BW_REFLECT(CashAndTxtPool) {
    type.field("cashAmmountToSet", &CashAndTxtPool::cashAmmountToSet)
        .field("cashPool", &CashAndTxtPool::cashPool)
        .operation("SetCashAmmount", &CashAndTxtPool::SetCashAmmount);
}

void CashAndTxtPool::awake() {
    newInGame = object().world().findComponent<NewInGame>(true);
}

void CashAndTxtPool::start() {
    SetCashAmmount();
}

void CashAndTxtPool::update() {
    // Real time: a frozen game (scale 0) holds the cool-down where it is.
    const Time& time = engine().time();
    if (timer > -1 && time.timeScale() != 0) timer -= time.deltaTime() / time.timeScale();
}

void CashAndTxtPool::SetCashAmmount() {
    cashAmmountToSet = std::max(Z_NewestUpgradeSystem::GetAvaragePrice() / 100, 2);
}

int CashAndTxtPool::GetMaxCashPerSlice() const {
    // The division comes first and drops the remainder: an average price of 104 gives 20 × 3 = 60,
    // and a price below 5 gives 0.
    return Z_NewestUpgradeSystem::GetAvaragePrice() / 5 * 3;
}

void CashAndTxtPool::InitialiseCash(SceneObject* /*baseObj*/, float /*extraMult*/) {
    if (timer > 0) return;
    timer = kCoolDown;
    if (newInGame) newInGame->IncrementCash(std::max(cashAmmountToSet, 1));
    if (WinUi::Instance) WinUi::Instance->cashGainedThisLvl += cashAmmountToSet;
}

void CashAndTxtPool::ReturnCashToPool(CashDrop* cashObj) {
    if (!cashObj) return;
    cashPool.push_back(cashObj);
    cashObj->object().setActive(false);
    cashObj->cashAmmount = cashAmmountToSet;
}

}  // namespace bw
