/*
 * Adds the swords test level to SwordsTest, with short ways to its objects and to the calls the
 * publisher recorded. SetUp() stores the coins and level number and then loads the scene. The
 * accessors look their object up on each call and follow the pointer unchecked, so a level has to
 * be loaded before they are used.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/json.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/player/attack_controller.h"
#include "game/progression/saved_sword.h"
#include "game/progression/sword_choice.h"
#include "game/progression/sword_keeper.h"
#include "game/progression/upgrade_panel.h"
#include "tests/game/progression/swords_test.h"

namespace bw::test {

// The swords test level: a ninja with a tagged hand and the game's armoury template.
class SwordsLevelTest : public SwordsTest {
protected:
    void SetUp() override { startLevel(); }

    // The values are written before the load, so the scene's components find them when they start.
    // A test may call this again to load the level with other values.
    void startLevel(int coins = 0, int levelPointer = 1) {
        write(keys::coins, coins);
        write(keys::levelPointer, levelPointer);
        loadLevel();
    }

    UpgradePanel& panel() { return *UpgradePanel::instance; }
    SwordKeeper& keeper() { return *SwordKeeper::instance; }
    SwordChoice& choice() { return *world().findComponent<SwordChoice>(true); }
    bool choiceShown() { return choice().panel->activeSelf(); }
    // Null while the hand is empty, which tests check for.
    SceneObject* swordInHand() { return world().findComponent<AttackController>()->sword.get(); }
    // The index must be within the catalogue: a negative one turns into a huge size_t, and the
    // lookup is unchecked.
    SavedSword& sword(int index) { return armoury().swords[size_t(index)]; }
    SavedSword& equipped() { return *keeper().equippedSword; }

    std::vector<Json> calls(const std::string& call) {
        std::vector<Json> out;
        for (const Json& e : publisher().events())
            if (e["call"] == call) out.push_back(e);
        return out;
    }
    // The default for "event" lets analytics calls without one be passed over.
    std::vector<Json> purchases() {
        std::vector<Json> out;
        for (const Json& e : calls("analytics"))
            if (e.value("event", "") == "itemsPurchased") out.push_back(e);
        return out;
    }
    // A rewarded video plays out to its end.
    void watchVideo() { realSeconds(publisher().settings().overlaySeconds + 0.2f); }
};

}  // namespace bw::test
