/*
 * Decides at start whether a menu button is present, locked or open, and on a click either shows
 * the hint or loads the scene. Both paths ask unlocked, which reads the saved values afresh on
 * each call.
 */
#include "game/ui/menu_door.h"

#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/shine.h"
#include "game/core/saved_keys.h"
#include "game/progression/upgrade_panel.h"

namespace bw {

void MenuDoor::start() {
    refresh();
}

bool MenuDoor::sceneInBuild() const {
    return engine().content().sceneIndex(sceneName).has_value();
}

// The level must be above the limit, not equal to it: with openAboveLevel 5, a saved 5 is locked
// and 6 is open. The saved flag is shared, so one press opens every door that has opensMeta.
bool MenuDoor::unlocked() const {
    return (opensMeta && read(keys::hasMetaBeenUnlocked) == 1) ||
           read(keys::levelDisplay) > openAboveLevel;
}

void MenuDoor::refresh() {
    if (!sceneInBuild()) {
        object().setActive(false);
        return;
    }
    const bool open = unlocked();
    const bool rockets = read(keys::rocketsAvailable) > 0;
    if (lockedLook) lockedLook->setActive(!open);
    // Rockets alone are not enough; a locked door shows neither mark nor shine.
    if (rocketMark) rocketMark->setActive(open && rockets);
    if (shine) shine->setEnabled(open && rockets);
}

void MenuDoor::onClicked() {
    if (!unlocked()) {
        if (UpgradePanel::instance && !lockedHint.empty())
            UpgradePanel::instance->showWarning(lockedHint);
        return;
    }
    if (opensMeta) write(keys::hasMetaBeenUnlocked, 1);
    (void)engine().scenes().requestLoad(sceneName);
}

BW_REFLECT(MenuDoor) {
    BW_FIELD(sceneName);
    BW_FIELD(openAboveLevel);
    BW_FIELD(lockedHint);
    BW_FIELD(opensMeta);
    BW_FIELD(lockedLook);
    BW_FIELD(rocketMark);
    BW_FIELD(shine);
    BW_OPERATION(onClicked);
}

}  // namespace bw
