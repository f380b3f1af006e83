#include "game/progression/armoury_screen.h"

#include <algorithm>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/cash_format.h"
#include "game/core/saved_keys.h"
#include "game/progression/armoury_data.h"
#include "game/progression/armoury_entry.h"
#include "game/progression/sword_keeper.h"
#include "game/progression/upgrade_panel.h"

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

std::string damagePriceText() {
    auto& panel = UpgradePanel::instance;
    if (panel && panel->damagePriceText) return panel->damagePriceText->text;
    return formatCash(UpgradePanel::priceOfDamage(), 2);
}

}  // namespace

void ArmouryScreen::awake() {
    armouryData = &ArmouryData::current();
}

void ArmouryScreen::rebuild() {
    if (!armouryData) return;
    if (entryList)
        for (Transform* child : entryList->transform().children())
            object().world().remove(&child->object());
    swords.clear();
    for (SavedSword& weapon : armouryData->swords)
        if (!weapon.owned) weapon.unlockedOrder = SavedSword::kNotOwnedOrder;

    // Sorted for display only: the catalogue keeps its order, which is what the file relies on.
    std::vector<SavedSword*> shown;
    for (SavedSword& weapon : armouryData->swords)
        if (weapon.record) shown.push_back(&weapon);
    std::stable_sort(shown.begin(), shown.end(), [](const SavedSword* a, const SavedSword* b) {
        return a->unlockedOrder < b->unlockedOrder;
    });

    ArmouryEntry* equipped = nullptr;
    for (SavedSword* weapon : shown) {
        if (!entryTemplate || !entryList) break;
        SceneObject* copy =
            engine().instantiate(entryTemplate.name, entryList->transform().position(),
                                 entryList->transform().rotation(), &entryList->transform());
        ArmouryEntry* entry = copy ? copy->getComponent<ArmouryEntry>() : nullptr;
        if (!entry) continue;
        entry->picture = weapon->record->picture;
        entry->swordName = weapon->record->swordName;
        entry->armouryScreen = this;
        entry->level = weapon->currentLevel;
        entry->swordId = weapon->id();
        entry->savedSword = weapon;
        entry->isOwned = weapon->owned;
        showEntry(*entry);
        swords.push_back(entry);
        if (entry->swordId == armouryData->equippedId && !equipped) equipped = entry;
    }
    if (equipped)
        equip(*equipped);
    else
        Log::debug("No implemntation for equipped sword");
    if (coinsText) coinsText->text = formatCash(read(keys::coins), 1);
}

void ArmouryScreen::open() {
    setActive(screen, true);
    rebuild();
}

void ArmouryScreen::Close() {
    setActive(screen, false);
}

void ArmouryScreen::showEntry(ArmouryEntry& entry) {
    if (entry.pictureImage) showSwordPicture(*entry.pictureImage, entry.picture);
    if (entry.levelText) entry.levelText->text = levelText(entry.level);
    if (entry.levelBar)
        ArmouryEntry::showLevelBar(*entry.levelBar, entry.level, armouryData->prestigeMode);
    if (entry.isOwned) {
        setActive(entry.lock, false);
        if (entry.equipButtonText) entry.equipButtonText->text = "EQUIP";
        if (entry.equipButton) entry.equipButton->interactable = true;
        return;
    }
    if (entry.equipButton) entry.equipButton->interactable = false;
    if (entry.equipButtonText) entry.equipButtonText->text = "LOCKED";
    if (entry.pictureImage) entry.pictureImage->colour = kLockedPicture;
    if (entry.equipButtonText) setActive(&entry.equipButtonText->object(), false);
    if (entry.equipButton) setActive(&entry.equipButton->object(), false);
    if (entry.levelBar) setActive(&entry.levelBar->object(), false);
    setActive(entry.levelDisplay, false);
    setActive(entry.lock, true);
    if (entry.randomUnlockPriceText) entry.randomUnlockPriceText->text = damagePriceText();
}

void ArmouryScreen::refreshShowcase() {
    for (const Ref<ArmouryEntry>& entry : swords) {
        if (!entry || entry->swordId != armouryData->equippedId) continue;
        if (showcasePicture) showSwordPicture(*showcasePicture, entry->picture);
        if (showcaseLevelText) showcaseLevelText->text = levelText(entry->level);
        if (showcaseLevelFill)
            ArmouryEntry::showLevelBar(*showcaseLevelFill, entry->level, armouryData->prestigeMode);
        return;
    }
}

void ArmouryScreen::equip(ArmouryEntry& weapon) {
    if (!armouryData) return;
    armouryData->equippedId = weapon.swordId;
    refreshShowcase();
    if (SwordKeeper::instance && weapon.savedSword)
        SwordKeeper::instance->equipSword(*weapon.savedSword, true);
    else
        armouryData->save();
    for (const Ref<ArmouryEntry>& entry : swords) {
        if (!entry || !entry->isOwned) continue;
        if (entry->equipButtonText) entry->equipButtonText->text = "EQUIP";
        if (entry->equipButton) entry->equipButton->interactable = true;
    }
    if (weapon.equipButtonText) weapon.equipButtonText->text = "EQUIPPED";
    if (weapon.equipButton) weapon.equipButton->interactable = false;
}

BW_REFLECT(ArmouryScreen) {
    BW_FIELD(entryTemplate);
    BW_FIELD(entryList);
    BW_FIELD(showcasePicture);
    BW_FIELD(showcaseLevelFill);
    BW_FIELD(showcaseLevelText);
    BW_FIELD(coinsText);
    BW_FIELD(closeButton);
    BW_FIELD(screen);
    BW_OPERATION(rebuild);
    BW_OPERATION(open);
    BW_OPERATION(Close);
}

}  // namespace bw
