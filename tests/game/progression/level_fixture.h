#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/json.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/player/attack_controller.h"
#include "game/progression/newest_weapon_manager.h"
#include "game/progression/single_weapon.h"
#include "game/progression/weapon_unlock_ui.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "tests/game/progression/swords_test.h"

namespace bw::test {

// The swords test level: a ninja with a tagged hand and the game's armoury template.
class SwordsLevelTest : public SwordsTest {
protected:
    void SetUp() override { startLevel(); }

    void startLevel(int coins = 0, int levelPointer = 1) {
        write(keys::coins, coins);
        write(keys::levelPointer, levelPointer);
        loadLevel();
    }

    Z_NewestUpgradeSystem& panel() { return *Z_NewestUpgradeSystem::Instance; }
    NewestWeaponManager& keeper() { return *NewestWeaponManager::Instance; }
    WeaponUnlockUI& choice() { return *world().findComponent<WeaponUnlockUI>(true); }
    bool choiceShown() { return choice().myCanv->activeSelf(); }
    SceneObject* swordInHand() { return world().findComponent<AttackController>()->sword.get(); }
    SingleWeapon& sword(int index) { return armory().allWeapons[size_t(index)]; }
    SingleWeapon& equipped() { return *keeper().myCurrentWeapon; }

    std::vector<Json> calls(const std::string& call) {
        std::vector<Json> out;
        for (const Json& e : publisher().events())
            if (e["call"] == call) out.push_back(e);
        return out;
    }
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
