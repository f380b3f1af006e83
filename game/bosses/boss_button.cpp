/*
 * Derives the button's looks from two saved values: the ticket count and a flag that this code
 * only ever sets to 1. refresh writes the flag before it sets the looks, so the first ticket
 * unlocks the button in the same call.
 */
#include "game/bosses/boss_button.h"

#include "engine/scene/type_builder.h"
#include "game/bosses/boss_menu.h"
#include "game/core/saved_keys.h"
#include "game/progression/upgrade_panel.h"

namespace bw {

void BossButton::start() {
    if (!button) button = object().getComponent<Button>();
    refresh();
}

bool BossButton::unlocked() const {
    return read(keys::hasBossTicketBeenUnlocked) == 1;
}

void BossButton::refresh() {
    const int tickets = read(keys::bossTicketsLeft);
    if (!unlocked() && tickets > 0) write(keys::hasBossTicketBeenUnlocked, 1);
    if (lockedLook) lockedLook->setActive(!unlocked());
    // With the flag set and 0 tickets left, the button stays unlocked but loses its mark.
    if (exclamation) exclamation->setActive(unlocked() && tickets > 0);
}

void BossButton::onBossButtonClicked() {
    if (unlocked()) {
        if (menu) menu->open();
    } else if (UpgradePanel::instance) {
        UpgradePanel::instance->showWarning(kLockedHint);
    }
}

BW_REFLECT(BossButton) {
    BW_FIELD(button);
    BW_FIELD(lockedLook);
    BW_FIELD(exclamation);
    BW_FIELD(menu);
    BW_OPERATION(onBossButtonClicked);
}

}  // namespace bw
