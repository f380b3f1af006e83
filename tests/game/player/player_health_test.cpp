/*
 * Checks the ninja's health: how hits change it and its display, when the level is lost, and how
 * it refills after set-up. The fixture builds the ninja with a bar and a text, and the tests call
 * PlayerHealth directly and read its fields and the game state.
 */
#include "game/player/player_health.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"
#include "game/enemies/combat_fixture.h"
#include "game/player/armour_manager_player.h"
#include "game/player/player_armour.h"

namespace bw::test {
namespace {

// The tests compare these colours exactly, so they are written as quotients of 255 instead of
// rounded decimals.
const glm::vec4 kGreen{118 / 255.f, 249 / 255.f, 87 / 255.f, 1};
const glm::vec4 kOrange{241 / 255.f, 165 / 255.f, 59 / 255.f, 1};
const glm::vec4 kRed{219 / 255.f, 84 / 255.f, 78 / 255.f, 1};

// The ninja's health with its display (a bar and a text) built in code.
class Health : public CombatTest {
protected:
    PlayerHealth& health() {
        // Builds the ninja on the first call; later calls return the same instance. A saved health
        // upgrade must therefore be written before the first call.
        if (!PlayerHealth::Instance) {
            World::BuildScope build(world());
            AttackController& ac = codeNinja({0, 0, 0}, PlayerState::WALKING);
            PlayerHealth& hp = *ac.object().getComponent<PlayerHealth>();
            SceneObject* display = world().createObject("Display", &hp.transform());
            hp.myCanvas = display->addComponent<Canvas>();
            hp.fillImage =
                world().createObject("Fill", &display->transform())->addComponent<Image>();
            hp.armorTxt = world().createObject("Text", &display->transform())->addComponent<Text>();
        }
        return *PlayerHealth::Instance;
    }
};

TEST_F(Health, DisplayBandsAndTextFollowTheHits) {
    PlayerHealth& hp = health();
    frames(1);
    struct Step {
        int hit;
        std::string text;
        float fill;
        glm::vec4 colour;
    };
    const Step steps[] = {
        {40, "60/100", 0.6f, kOrange}, {30, "30/100", 0.3f, kRed}, {50, "0/100", 0, kRed}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        // Checked before the hit, so the game is still running at 30 health and it is the third
        // hit that ends it.
        EXPECT_EQ(GameManager::Instance->State, GameState::GamePlay);
        hp.TakeDamage(s.hit, false);
        EXPECT_EQ(hp.armorTxt->text, s.text);
        EXPECT_FLOAT_EQ(hp.fillImage->fillAmount, s.fill);
        EXPECT_EQ(hp.fillImage->color, s.colour);
        EXPECT_TRUE(hp.myCanvas->enabled()) << "a hit shows the display";
    }
    EXPECT_EQ(GameManager::Instance->State, GameState::Lose);
    EXPECT_TRUE(hp.AmIDead());
    EXPECT_EQ(hp.ammountOfTimesHit, 3);
}

TEST_F(Health, FrozenGameTakesNoHits) {
    PlayerHealth& hp = health();
    frames(1);
    time().setTimeScale(0);
    hp.TakeDamage(40, false);
    EXPECT_EQ(hp.myHealth, 100);
    // A hit on a frozen game is dropped entirely: it is not even counted.
    EXPECT_EQ(hp.ammountOfTimesHit, 0);
}

TEST_F(Health, SetUpRefillsToTheUpgradedMaximumAfterARealSecond) {
    write(keys::healthUpgrade, 2);  // 60
    PlayerHealth& hp = health();
    // Starts far below the maximum so that the refill can be seen.
    hp.myHealth = 1;
    frames(1);
    hp.InitialSetup();
    EXPECT_EQ(hp.initialHealth, 60);
    time().setTimeScale(0.1f);
    // At a tenth of the speed, 0.9 real seconds are 0.09 game seconds. The next 0.2 bring the real
    // total to 1.1, past the one-second wait, though game time is still well short of it.
    realSeconds(0.9f);
    EXPECT_EQ(hp.myHealth, 1) << "the refill waits a second of real time";
    time().setTimeScale(1);
    realSeconds(0.2f);
    EXPECT_GT(hp.myHealth, 1);
    // One point per physics step from 1 to 60.
    ASSERT_TRUE(runUntil([&] { return hp.myHealth == 60; }, 1.5f));
    EXPECT_EQ(hp.armorTxt->text, "60/60");
    EXPECT_EQ(hp.fillImage->color, kGreen);
}

}  // namespace
}  // namespace bw::test
