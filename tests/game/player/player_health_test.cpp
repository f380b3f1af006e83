/*
 * Checks the ninja's health: what a hit does to the number, the display and the game state, how a
 * refill runs, and where the display sits during the cuts. The fixture builds the ninja and its
 * display in code on first use, and the tests then hit, refill or change the player state and read
 * the results. Hits depend on the game's time scale being above zero, while the delay before a
 * refill runs on real time.
 */
#include "game/player/player_health.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"
#include "game/enemies/combat_fixture.h"
#include "game/player/player_armour_piece.h"
#include "game/player/player_armour_set.h"

namespace bw::test {
namespace {

// The expected bar colours: green at full health, orange at 60 of 100, red at 30 and at 0.
const glm::vec4 kGreen{118 / 255.f, 249 / 255.f, 87 / 255.f, 1};
const glm::vec4 kOrange{241 / 255.f, 165 / 255.f, 59 / 255.f, 1};
const glm::vec4 kRed{219 / 255.f, 84 / 255.f, 78 / 255.f, 1};

// The ninja's health with its display (a bar and a text) built in code.
class Health : public CombatTest {
protected:
    PlayerHealth& health() {
        // Built on the first call only; later calls return the same instance, so a test can change
        // saved values before asking for it.
        if (!PlayerHealth::instance) {
            World::BuildScope build(world());
            AttackController& attackController = codeNinja({0, 0, 0}, PlayerState::Walking);
            PlayerHealth& hp = *attackController.object().getComponent<PlayerHealth>();
            SceneObject* display = world().createObject("Display", &hp.transform());
            hp.healthDisplay = display->addComponent<Canvas>();
            hp.fillImage =
                world().createObject("Fill", &display->transform())->addComponent<Image>();
            hp.healthText =
                world().createObject("Text", &display->transform())->addComponent<Text>();
        }
        return *PlayerHealth::instance;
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
    // The hits take 100 to 60, to 30, and then past zero: 30 - 50 is shown as 0, not -20.
    const Step steps[] = {
        {40, "60/100", 0.6f, kOrange}, {30, "30/100", 0.3f, kRed}, {50, "0/100", 0, kRed}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        // Checked before each hit, so the loss can only come from the last one.
        EXPECT_EQ(GameManager::instance->state(), GameState::GamePlay);
        hp.takeDamage(s.hit);
        EXPECT_EQ(hp.healthText->text, s.text);
        EXPECT_FLOAT_EQ(hp.fillImage->fillAmount, s.fill);
        EXPECT_EQ(hp.fillImage->colour, s.colour);
        EXPECT_TRUE(hp.healthDisplay->enabled()) << "a hit shows the display";
    }
    EXPECT_EQ(GameManager::instance->state(), GameState::Lose);
    EXPECT_TRUE(hp.isDead());
    EXPECT_EQ(hp.timesHit, 3);
}

TEST_F(Health, FrozenGameTakesNoHits) {
    PlayerHealth& hp = health();
    frames(1);
    time().setTimeScale(0);
    hp.takeDamage(40);
    EXPECT_EQ(hp.health, 100);
    EXPECT_EQ(hp.timesHit, 0);
}

TEST_F(Health, SetUpRefillsToTheUpgradedMaximumAfterARealSecond) {
    write(keys::healthUpgrade, 2);  // 60
    PlayerHealth& hp = health();
    // Wounded to 1 so that the start of the refill is easy to see.
    hp.woundTo(1);
    frames(1);
    hp.refresh();
    // The maximum changes at once; only the health itself waits.
    EXPECT_EQ(hp.maxHealth, 60);
    time().setTimeScale(0.1f);
    realSeconds(0.9f);
    EXPECT_EQ(hp.health, 1) << "the refill waits a second of real time";
    time().setTimeScale(1);
    realSeconds(0.2f);
    // By now 1.1 real seconds have passed but only 0.09 + 0.2 = 0.29 of game time, so a delay on
    // game time would still be running.
    EXPECT_GT(hp.health, 1);
    // One point per physics step from 1 to 60.
    ASSERT_TRUE(runUntil([&] { return hp.health == 60; }, 1.5f));
    EXPECT_EQ(hp.healthText->text, "60/60");
    EXPECT_EQ(hp.fillImage->colour, kGreen);
}

TEST_F(Health, WhileCuttingTheDisplaySitsSmallByTheFeetThenGoesHome) {
    PlayerHealth& hp = health();
    Transform& display = hp.healthDisplay->transform();
    frames(1);
    // Place and size are noted after the first frame and before slicing, as the values the display
    // must return to.
    const glm::vec3 home = display.localPosition();
    const glm::vec3 size = display.localScale();
    AttackController& ninja = *hp.attackController;
    // The state is set directly, so no attack runs and the display has only the state to react to.
    ninja.state = PlayerState::Slicing;
    frames(1);
    EXPECT_EQ(display.localPosition(), hp.cuttingDisplayPlace);
    EXPECT_EQ(display.localScale(), size * hp.cuttingDisplayShrink);
    EXPECT_LT(display.localPosition().y, 0.5f) << "below the enemies, by the feet";
    ninja.state = PlayerState::Walking;
    frames(1);
    EXPECT_EQ(display.localPosition(), home);
    EXPECT_EQ(display.localScale(), size);
}

}  // namespace
}  // namespace bw::test
