/*
 * Builds one shop entry per trail, lays the entries out in a grid and keeps the equipped trail in
 * the saved preferences. At start the entries are built first, then the saved index is checked and
 * equipped, then the coin total and buy buttons are refreshed. Equipping goes through
 * changeEquipped, which updates the save, the picture, the sword's trail and the entries' marks
 * together.
 */
#include "game/progression/trail_shop.h"

#include <algorithm>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/cash_format.h"
#include "game/core/saved_keys.h"
#include "game/progression/shop_entry.h"
#include "game/slicing/sword_trail.h"

namespace bw {

BW_REFLECT(TrailItem) {
    BW_FIELD(effectTemplate);
    BW_FIELD(price);
    BW_FIELD(uniqueId);
    BW_FIELD(pictureColour);
    BW_FIELD(pictureGlow);
}

BW_REFLECT(TrailShop) {
    BW_FIELD(items);
    BW_FIELD(entryTemplate);
    BW_FIELD(entryList);
    BW_FIELD(equippedPicture);
    BW_FIELD(coinsText);
    BW_FIELD(panel);
    BW_FIELD(gridColumns);
    BW_FIELD(gridCell);
    BW_OPERATION(open);
    BW_OPERATION(close);
}

void TrailShop::awake() {
    instance = this;
}

void TrailShop::onRemove() {
    // Another shop may have taken over the instance in its awake, so it is cleared only if it is
    // still this one.
    if (instance.get() == this) instance = nullptr;
}

int TrailShop::equippedIndex() const {
    const int saved = read(keys::equippedTrailIndex);
    if (saved >= 0 && size_t(saved) < items.size()) return saved;
    // With no trails the save is left untouched, and the returned 0 is not a valid index, so
    // callers must check the size.
    if (items.empty()) return 0;
    // Said once: the first trail is written back.
    Log::warning("Saved preference \"EquippedTrailIndex\" is " + std::to_string(saved) +
                 ", not one of the shop's " + std::to_string(items.size()) +
                 " trails; trail 0 is worn");
    write(keys::equippedTrailIndex, 0);
    return 0;
}

void TrailShop::start() {
    buildEntries();
    const int equipped = equippedIndex();
    if (size_t(equipped) < entries.size() && entries[size_t(equipped)])
        changeEquipped(*entries[size_t(equipped)]);
    refreshCoins();
}

void TrailShop::buildEntries() {
    // Clears the entries of an earlier build first, so building again leaves no duplicates.
    for (const Ref<ShopEntry>& entry : entries)
        if (entry) object().world().remove(&entry->object());
    entries.clear();
    if (!entryTemplate || !entryList) return;
    for (size_t i = 0; i < items.size(); ++i) {
        Transform& parent = entryList->transform();
        SceneObject* copy =
            engine().instantiate(entryTemplate.name, parent.position(), parent.rotation(), &parent);
        ShopEntry* entry = copy ? copy->getComponent<ShopEntry>() : nullptr;
        if (!entry) continue;
        // The first trail comes with the game: shown bought, nothing saved for it.
        const bool bought = i == 0 || read(keys::trailShop(items[i].uniqueId)) == 1;
        entry->show(items[i], int(i), *this, bought);
        placeInGrid(*copy, int(i));
        entries.push_back(entry);
    }
}

void TrailShop::placeInGrid(SceneObject& entry, int index) const {
    auto* rect = entry.getComponent<UiRect>();
    if (!rect) return;
    // At least one column, since the count is a divisor below.
    const int columns = std::max(gridColumns, 1);
    const int rows = (int(items.size()) + columns - 1) / columns;
    const int column = index % columns;
    const int row = index / columns;
    // Centres the grid on the anchor. With 5 trails in 2 columns of 320 by 270 there are 3 rows,
    // and index 4 (column 0, row 2) lands at (-160, -270).
    rect->anchoredPosition = {(float(column) - float(columns - 1) / 2) * gridCell.x,
                              (float(rows - 1) / 2 - float(row)) * gridCell.y};
}

void TrailShop::open() {
    if (panel) panel->setActive(true);
    refreshCoins();
}

void TrailShop::close() {
    if (panel) panel->setActive(false);
}

void TrailShop::changeEquipped(ShopEntry& entry) {
    selected = &entry;
    write(keys::equippedTrailIndex, entry.index());
    if (equippedPicture && entry.item()) equippedPicture->colour = entry.item()->pictureColour;
    if (auto* trail = object().world().findComponent<SwordTrail>(true)) {
        // The index must be set before the spawn call, which takes no argument.
        trail->trailIndex = entry.index();
        trail->spawnEquippedTrail();
    }
    for (const Ref<ShopEntry>& other : entries)
        if (other) other->showEquipped(other.get() == &entry);
}

void TrailShop::refreshCoins() {
    if (coinsText) coinsText->text = formatCash(read(keys::coins), 1);
    for (const Ref<ShopEntry>& entry : entries)
        if (entry) entry->greyOutBuyButton();
}

}  // namespace bw
