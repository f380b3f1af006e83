/*
 * Handles the buttons of one sword on the armoury screen. Equipping is passed on to the armoury.
 * The lock button plays a rewarded video and, on success, hands the sword to the sword keeper and
 * sets the screen up again. The random button takes the price of a damage upgrade, raises the
 * damage level, closes the armoury and opens the new-sword choice. mySingleWeaponReference has to
 * be set from outside before an unlock can take effect.
 */
#include "game/progression/weapon.h"

#include <algorithm>

#include "engine/platform/services/publisher.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/main_events.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/progression/armory.h"
#include "game/progression/newest_weapon_manager.h"
#include "game/progression/single_weapon.h"
#include "game/progression/weapon_unlock_ui.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/ui/new_in_game.h"

namespace bw {

void Weapon::awake() {
    // A lock button assigned in the scene wins; otherwise the one on the lock object is used.
    if (!lockBtn && lockObj) lockBtn = lockObj->getComponent<Button>();
    Ref<Weapon> self = this;
    // Takes the handler as a member pointer, so all three buttons share the same checks for a
    // missing button and for a component that has gone.
    auto bind = [self](const Ref<Button>& button, void (Weapon::*handler)()) {
        if (button)
            button->clicked.add([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind(equipBtn, &Weapon::EquipClicked);
    bind(lockBtn, &Weapon::BuyMeCliked);
    bind(randomUnlockBtn, &Weapon::BuyRandomClicked);
}

// With a parent 200 wide, level 2 and a divisor of 4, the bar becomes 100 wide. The parent's width
// is used because the bar's own width is overwritten here.
void Weapon::ShowLevelBar(UiRect& bar, int level, bool prestige) {
    const SceneObject* parent = bar.object().parentObject();
    const UiRect* parentRect = parent ? parent->getComponent<UiRect>() : nullptr;
    const float full = parentRect ? parentRect->sizeDelta.x : bar.sizeDelta.x;
    bar.sizeDelta.x =
        full * float(level) / float(Z_NewestUpgradeSystem::LevelBarDivisor(level, prestige));
}

void Weapon::EquipClicked() {
    if (myArmory) myArmory->AssignEquipped(*this);
}

void Weapon::BuyMeCliked() {
    Publisher* sdk = publisher();
    if (!sdk || !sdk->isRewardedVideoReady()) return;
    Ref<Weapon> self = this;
    // The placement name carries the sword's ID, for example "unlockShopWeapon7" for ID 7.
    sdk->showRewardedVideo("unlockShopWeapon" + std::to_string(ID), [self](bool ok) {
        if (self) self->BuyMeSuccess(ok);
    });
}

void Weapon::BuyMeSuccess(bool ok) {
    if (!ok || !mySingleWeaponReference) return;
    if (NewestWeaponManager::Instance)
        NewestWeaponManager::Instance->NewWeaponUnlocked(*mySingleWeaponReference);
    // Comes after the unlock, so that the screen is set up from the new state.
    if (myArmory) myArmory->SetUp();
}

// Costs a damage upgrade and gives one, but the sword keeps its level: the prize is the choice.
void Weapon::BuyRandomClicked() {
    // Read once, before the damage level goes up, so the amount checked, charged and reported is
    // the same.
    const int price = Z_NewestUpgradeSystem::GetDamagePrice();
    if (!GameManager::HasEnoughCoins(price)) return;
    const int total = GameManager::AdjustAndGetCoins(-price);
    if (NewInGame::Instance) NewInGame::Instance->SetExactCash(total);
    const int damageLevel = add(keys::damageUpgrade, 1);
    // A reference to Instance itself, not a copy, so the check at the end sees its value at that
    // moment.
    auto& panel = Z_NewestUpgradeSystem::Instance;
    if (panel) {
        panel->InitialSetup();
        panel->SetUpPrices();
        panel->ConfigWarnings();
    }
    if (MainEvents::Instance)
        MainEvents::Instance->CoinItemsPurchased(price, "damageUpgrade", damageLevel);
    // The armoury is closed through its own button before the choice opens.
    if (myArmory && myArmory->closeBtn) myArmory->closeBtn->invoke();
    if (auto* choice = object().world().findComponent<WeaponUnlockUI>(true))
        choice->ShowcaseNewWeapon();
    if (panel) panel->StopShaking();
}

BW_REFLECT(Weapon) {
    type.field("weaponDisplayImg", &Weapon::weaponDisplayImg);
    type.field("levelShowcaseContentObj", &Weapon::levelShowcaseContentObj);
    type.field("lockObj", &Weapon::lockObj);
    type.field("lockBtn", &Weapon::lockBtn);
    type.field("randomUnlockBtn", &Weapon::randomUnlockBtn);
    type.field("randomUnlockTxt", &Weapon::randomUnlockTxt);
    type.field("levelTxt", &Weapon::levelTxt);
    type.field("levelFillBarImg", &Weapon::levelFillBarImg);
    type.field("equipBtn", &Weapon::equipBtn);
    type.field("equipBtnTxt", &Weapon::equipBtnTxt);
    type.operation("EquipClicked", &Weapon::EquipClicked);
    type.operation("BuyMeCliked", &Weapon::BuyMeCliked);
    type.operation("BuyMeSuccess", &Weapon::BuyMeSuccess);
    type.operation("BuyRandomClicked", &Weapon::BuyRandomClicked);
}

}  // namespace bw
