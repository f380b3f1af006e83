/*
 * Builds the sword list from the catalogue and lets the player change the equipped sword. Open
 * shows the screen and runs SetUp, which replaces all entries and then calls AssignEquipped for
 * the one whose id is equipped. AssignEquipped updates the showcase and the buttons and hands the
 * choice to NewestWeaponManager. Entries keep pointers into the catalogue's allWeapons, so that
 * vector must not be resized while they are in use.
 */
#include "game/progression/armory.h"

#include <algorithm>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/helper_methods.h"
#include "game/core/saved_keys.h"
#include "game/progression/armory_data.h"
#include "game/progression/newest_weapon_manager.h"
#include "game/progression/weapon.h"
#include "game/progression/z_newest_upgrade_system.h"

namespace bw {

namespace {

constexpr glm::vec4 kLockedPicture{0, 0, 0, 1};

void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}
void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

std::string levelText(int level) {
    return "LVL " + std::to_string(level);
}

// Takes the text already on the upgrade panel when there is one, so both places show the same
// price; otherwise the price is formatted here.
std::string damagePriceText() {
    auto& panel = Z_NewestUpgradeSystem::Instance;
    if (panel && panel->damagePriceTxt) return panel->damagePriceTxt->text;
    return HelperMethods::NumberToCashFormat(Z_NewestUpgradeSystem::GetDamagePrice(), 2);
}

}  // namespace

void Armory::awake() {
    armoryData = &ArmoryData::Get();
}

void Armory::SetUp() {
    if (!armoryData) return;
    // SetUp runs on each Open, so the entries of the last run must go or the list would grow every
    // time.
    if (contentT)
        for (Transform* child : contentT->transform().children())
            object().world().remove(&child->object());
    allWeapons.clear();
    // Unowned swords all share one order value, so the stable sort below leaves them in catalogue
    // order among themselves.
    for (SingleWeapon& weapon : armoryData->allWeapons)
        if (!weapon.available) weapon.unlockedOrder = SingleWeapon::kNotOwnedOrder;

    // Sorted for display only: the catalogue keeps its order, which is what the file relies on.
    std::vector<SingleWeapon*> shown;
    // Swords without a record are left out, because the loop below reads weaponSetup unchecked.
    for (SingleWeapon& weapon : armoryData->allWeapons)
        if (weapon.weaponSetup) shown.push_back(&weapon);
    std::stable_sort(shown.begin(), shown.end(), [](const SingleWeapon* a, const SingleWeapon* b) {
        return a->unlockedOrder < b->unlockedOrder;
    });

    Weapon* equipped = nullptr;
    for (SingleWeapon* weapon : shown) {
        // With no template or no parent there is nothing to build; equipped then stays null and
        // the error below is logged.
        if (!weaponEntry || !contentT) break;
        SceneObject* copy =
            engine().instantiate(weaponEntry.name, contentT->transform().position(),
                                 contentT->transform().rotation(), &contentT->transform());
        Weapon* entry = copy ? copy->getComponent<Weapon>() : nullptr;
        if (!entry) continue;
        entry->weaponSprite = weapon->weaponSetup->weaponSprite;
        entry->weaponName = weapon->weaponSetup->weaponName;
        entry->myArmory = this;
        entry->levelAmmountInt = weapon->currentLevel;
        entry->ID = weapon->id();
        entry->mySingleWeaponReference = weapon;
        entry->isAvailable = weapon->available;
        ShowEntry(*entry);
        allWeapons.push_back(entry);
        // If several entries share the equipped id, the first one shown wins.
        if (entry->ID == armoryData->equippedID && !equipped) equipped = entry;
    }
    if (equipped)
        AssignEquipped(*equipped);
    else
        Log::error("No implemntation for equipped sword");
    if (coinsTxt) coinsTxt->text = HelperMethods::NumberToCashFormat(read(keys::coins), 1);
}

void Armory::Open() {
    setActive(screen, true);
    SetUp();
}

void Armory::Close() {
    setActive(screen, false);
}

// Reads armoryData unchecked, so callers must have tested it, as SetUp does. Owned entries leave
// early; the rest of the method dresses up a locked one.
void Armory::ShowEntry(Weapon& entry) {
    if (entry.weaponDisplayImg) showWeaponPicture(*entry.weaponDisplayImg, entry.weaponSprite);
    if (entry.levelTxt) entry.levelTxt->text = levelText(entry.levelAmmountInt);
    if (entry.levelFillBarImg)
        Weapon::ShowLevelBar(*entry.levelFillBarImg, entry.levelAmmountInt,
                             armoryData->perstigeMode);
    if (entry.isAvailable) {
        setActive(entry.lockObj, false);
        if (entry.equipBtnTxt) entry.equipBtnTxt->text = "EQUIP";
        if (entry.equipBtn) entry.equipBtn->interactable = true;
        return;
    }
    if (entry.equipBtn) entry.equipBtn->interactable = false;
    if (entry.equipBtnTxt) entry.equipBtnTxt->text = "LOCKED";
    if (entry.weaponDisplayImg) entry.weaponDisplayImg->color = kLockedPicture;
    if (entry.equipBtnTxt) setActive(&entry.equipBtnTxt->object(), false);
    // The button is hidden as well as blocked, leaving the lock object in its place.
    if (entry.equipBtn) setActive(&entry.equipBtn->object(), false);
    if (entry.levelFillBarImg) setActive(&entry.levelFillBarImg->object(), false);
    setActive(entry.levelShowcaseContentObj, false);
    setActive(entry.lockObj, true);
    if (entry.randomUnlockTxt) entry.randomUnlockTxt->text = damagePriceText();
}

// Searches the built entries, not the catalogue, so it needs allWeapons filled first. Without a
// match the showcase keeps what it had.
void Armory::RefreshShowcase() {
    for (const Ref<Weapon>& entry : allWeapons) {
        if (!entry || entry->ID != armoryData->equippedID) continue;
        if (showcaseImg) showWeaponPicture(*showcaseImg, entry->weaponSprite);
        if (showcaseLvlTxt) showcaseLvlTxt->text = levelText(entry->levelAmmountInt);
        if (showcaseLevelFill)
            Weapon::ShowLevelBar(*showcaseLevelFill, entry->levelAmmountInt,
                                 armoryData->perstigeMode);
        return;
    }
}

void Armory::AssignEquipped(Weapon& weapon) {
    if (!armoryData) return;
    // Must come before RefreshShowcase, which finds its entry by this id.
    armoryData->equippedID = weapon.ID;
    RefreshShowcase();
    // NewWeaponEquipped saves the catalogue itself, so a separate save is needed only when it is
    // not called.
    if (NewestWeaponManager::Instance && weapon.mySingleWeaponReference)
        NewestWeaponManager::Instance->NewWeaponEquipped(*weapon.mySingleWeaponReference, true);
    else
        armoryData->SaveData();
    // Every owned entry goes back to EQUIP before the chosen one is marked, so the previous choice
    // need not be remembered. Locked entries are skipped to keep their buttons blocked.
    for (const Ref<Weapon>& entry : allWeapons) {
        if (!entry || !entry->isAvailable) continue;
        if (entry->equipBtnTxt) entry->equipBtnTxt->text = "EQUIP";
        if (entry->equipBtn) entry->equipBtn->interactable = true;
    }
    if (weapon.equipBtnTxt) weapon.equipBtnTxt->text = "EQUIPPED";
    if (weapon.equipBtn) weapon.equipBtn->interactable = false;
}

BW_REFLECT(Armory) {
    type.field("weaponEntry", &Armory::weaponEntry);
    type.field("contentT", &Armory::contentT);
    type.field("showcaseImg", &Armory::showcaseImg);
    type.field("showcaseLevelFill", &Armory::showcaseLevelFill);
    type.field("showcaseLvlTxt", &Armory::showcaseLvlTxt);
    type.field("coinsTxt", &Armory::coinsTxt);
    type.field("closeBtn", &Armory::closeBtn);
    type.field("screen", &Armory::screen);
    type.operation("SetUp", &Armory::SetUp);
    type.operation("Open", &Armory::Open);
    type.operation("Close", &Armory::Close);
}

}  // namespace bw
