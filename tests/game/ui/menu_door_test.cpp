/*
 * Checks when the menu's doors are shown, locked or open, and what a click on one does. Each test
 * writes the saved progress, loads the menu, and reads or clicks a door found by name. A door
 * reads its state on load or on refresh(), so a later write needs a refresh() before the looks are
 * checked. The scene change itself needs frames to run after the click.
 */
#include "game/ui/menu_door.h"
#include <stdexcept>

#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"
#include "game/progression/upgrade_panel.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

// The menu's doors into the meta games. The test build holds none of their scenes, so a door
// that must open is pointed at "uiLate", which it holds.
class MenuDoorTest : public UiTest {
protected:
    MenuDoor& door(const std::string& name) {
        // The flag takes in inactive objects too; without it the hidden doors could not be found.
        for (MenuDoor* d : world().findComponents<MenuDoor>(true))
            if (d->object().name == name) return *d;
        throw std::runtime_error("no door " + name);
    }
    MenuDoor& doorInBuild(const std::string& name) {
        MenuDoor& d = door(name);
        d.sceneName = "uiLate";
        // Loading left the door switched off, as its own scene is not built, so it is switched on
        // by hand before its looks are refreshed.
        d.object().setActive(true);
        d.refresh();
        return d;
    }
    std::string warning() { return find<UpgradePanel>().warningText->text; }
};

TEST_F(MenuDoorTest, DoorsWhoseSceneIsNotBuiltAreNotThere) {
    load();
    for (const char* name : {"Map", "Idle Base", "Dojo"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(door(name).object().activeSelf());
    }
}

TEST_F(MenuDoorTest, TheMapStaysLockedThroughLevelFourAndOpensOnFive) {
    // Level 4 is the last locked value and 5 the first open one, so the two halves of the test sit
    // on either side of the limit.
    write(keys::levelDisplay, 4);
    load();
    MenuDoor& map = doorInBuild("Map");
    EXPECT_TRUE(map.lockedLook->activeSelf());
    map.onClicked();
    EXPECT_EQ(warning(), "REACH LEVEL 4");
    EXPECT_FALSE(engine().scenes().loadPending());
    EXPECT_EQ(read(keys::hasMetaBeenUnlocked), 0);

    write(keys::levelDisplay, 5);
    map.refresh();
    EXPECT_FALSE(map.lockedLook->activeSelf());
    map.onClicked();
    EXPECT_EQ(read(keys::hasMetaBeenUnlocked), 1);
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "uiLate");
}

TEST_F(MenuDoorTest, OnceOpenedTheMapStaysOpenAndMarksWaitingRockets) {
    // Level 2 alone would keep the map locked, so an open door here can only come from the saved
    // unlock.
    write(keys::levelDisplay, 2);
    write(keys::hasMetaBeenUnlocked, 1);
    write(keys::rocketsAvailable, 1);
    load();
    MenuDoor& map = doorInBuild("Map");
    EXPECT_FALSE(map.lockedLook->activeSelf());
    EXPECT_TRUE(map.rocketMark->activeSelf());
    EXPECT_TRUE(map.shine->enabled());
    write(keys::rocketsAvailable, 0);
    map.refresh();
    EXPECT_FALSE(map.rocketMark->activeSelf());
    EXPECT_FALSE(map.shine->enabled());
}

TEST_F(MenuDoorTest, TheIdleBaseAndDojoLoadTheirSceneByName) {
    for (const char* name : {"Idle Base", "Dojo"}) {
        SCOPED_TRACE(name);
        write(keys::levelDisplay, 5);
        // The click of the previous round left the menu for another scene, so each door needs a
        // fresh load.
        load();
        MenuDoor& d = doorInBuild(name);
        d.onClicked();
        frames();
        EXPECT_EQ(engine().scenes().activeName(), "uiLate");
        EXPECT_EQ(read(keys::hasMetaBeenUnlocked), 0) << "only the map opens the meta games";
    }
}

}  // namespace
}  // namespace bw::test
