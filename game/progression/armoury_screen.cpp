/*
 * Fills a scrolling choice of swords from the armoury catalogue and keeps the showcase beside it
 * in step with the equipped one. Opening the screen rebuilds the list: old entries go, one copy of
 * the template is made for each sword that has a record, and the equipped entry is then passed
 * through the same equip path as a player's choice. That path needs the list to be filled already,
 * because the showcase finds its sword by comparing entries with the catalogue's equipped id.
 */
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
#include "game/progression/sword_drawing.h"
#include "game/progression/sword_keeper.h"

namespace bw {

namespace {

void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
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
    // The entries just removed must not stay in the list, or equip and the showcase would still
    // walk over them.
    swords.clear();

    // Sorted for display only: the catalogue keeps its order, which is what the file relies on.
    std::vector<SavedSword*> shown;
    for (SavedSword& weapon : armouryData->swords)
        if (weapon.record) shown.push_back(&weapon);
    // Stable, so swords with the same order keep their catalogue order: orders 2, 100, 0, 100 are
    // shown as 0, 2, 100, 100, with the two 100s as they stood.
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
        // A copy without an ArmouryEntry on its root is left out of the list, and the loop goes
        // on.
        if (!entry) continue;
        entry->show(*weapon, *this);
        swords.push_back(entry);
        // The first match wins, should two entries carry the same id.
        if (entry->swordId() == armouryData->equippedId() && !equipped) equipped = entry;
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

// Stops at the first entry with the equipped id; when none matches, the showcase keeps what it
// showed before.
void ArmouryScreen::refreshShowcase() {
    for (const Ref<ArmouryEntry>& entry : swords) {
        if (!entry || entry->swordId() != armouryData->equippedId()) continue;
        const SavedSword* sword = entry->savedSword();
        if (showcasePicture && sword && sword->record)
            drawSword(*showcasePicture, *sword->record, entry->level());
        if (showcaseName && sword && sword->record)
            showcaseName->text = ArmouryEntry::upperCase(sword->record->swordName);
        if (showcaseLevelText) showcaseLevelText->text = ArmouryEntry::levelLabel(entry->level());
        if (showcaseLevelFill)
            ArmouryEntry::showLevelBar(*showcaseLevelFill, entry->level(),
                                       armouryData->prestigeMode());
        return;
    }
}

// Does nothing for an entry without a sword, so the marks and showcase stay as they were.
void ArmouryScreen::equip(ArmouryEntry& weapon) {
    SavedSword* sword = weapon.savedSword();
    if (!armouryData || !sword) return;
    if (SwordKeeper::instance)
        SwordKeeper::instance->equipSword(*sword, true);
    else
        armouryData->equip(*sword);
    // Has to follow the equip above, since it looks the sword up by the id that is equipped now.
    refreshShowcase();
    for (const Ref<ArmouryEntry>& entry : swords)
        if (entry && entry->isOwned()) entry->showEquipped(false);
    // Last, because the loop above also clears the mark of this entry when it is owned.
    weapon.showEquipped(true);
}

BW_REFLECT(ArmouryScreen) {
    BW_FIELD(entryTemplate);
    BW_FIELD(entryList);
    BW_FIELD(showcasePicture);
    BW_FIELD(showcaseLevelFill);
    BW_FIELD(showcaseLevelText);
    BW_FIELD(showcaseName);
    BW_FIELD(coinsText);
    BW_FIELD(closeButton);
    BW_FIELD(screen);
    BW_OPERATION(rebuild);
    BW_OPERATION(open);
    BW_OPERATION(Close);
}

}  // namespace bw
