/*
 * Opens the level's panels and checks what they show, save and log. Most panel tests call
 * PanelManager directly, without a state change, so they cover the panel's own work. The win
 * screen also moves the rocket progress forward as it opens. The second fixture swaps swords
 * through HandSwordSpawner, which links the new sword to the player and tunes its trail by the
 * saved damage level.
 */
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/core/hand_sword_spawner.h"
#include "game/core/panel_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/ui/level_hud.h"
#include "game/ui/level_map_strip.h"
#include "game/ui/win_screen.h"
#include "game_test.h"

namespace bw::test {
namespace {

// A level waits in Menu at the start of each test. canvasOn() asks whether the canvas is enabled,
// which is separate from whether its object is active.
class Panels : public GameTest {
protected:
    Panels() { loadLevelReady(); }
    PanelManager& panels() { return *world().findComponent<PanelManager>(); }
    bool canvasOn(const char* object) {
        return world().findObject(object)->getComponent<Canvas>()->enabled();
    }
};

TEST_F(Panels, PlayShowsTheInGamePanelWhoseHintLetsTouchesThrough) {
    EXPECT_TRUE(canvasOn("Menu"));
    tap();
    EXPECT_TRUE(canvasOn("Content"));
    EXPECT_FALSE(canvasOn("Menu"));
    // Checks the layer number that stands for letting touches through; no touch is sent to the
    // hint itself.
    EXPECT_EQ(world().findObject("Hint")->layer(), 2);
}

TEST_F(Panels, TheLossPanelEndsSlowMotion) {
    engine().time().setTimeScale(0.1f);
    panels().enableLossPanel();
    EXPECT_TRUE(canvasOn("Loss"));
    EXPECT_FALSE(panels().inGamePanel->activeSelf());
    EXPECT_EQ(engine().time().timeScale(), 1);
}

TEST_F(Panels, AMapThatCannotShowStillLetsTheWinPanelOpen) {
    SceneObject* map = world().createObject("Map");
    map->addComponent<LevelMapStrip>();
    // The map starts inactive, so the activeSelf() check below shows that the panel switched it on
    // before showing it failed.
    map->setActive(false);
    panels().levelMap = map;
    WinScreen::instance->addLevelCoins(12345);

    panels().enableWinPanel(true);
    EXPECT_TRUE(canvasOn("Win"));
    EXPECT_TRUE(map->activeSelf());
    EXPECT_TRUE(Log::contains("Map Failed to show"));
    EXPECT_TRUE(world().findObject("Arrow")->activeSelf());
    // The sum counts up from the opening of the panel, so the full amount can be read after this
    // time. 12345 then appears with two decimals.
    realSeconds(WinScreen::kCountUpSeconds);
    EXPECT_EQ(WinScreen::instance->levelCoinsText->text, "+12.35K");
}

TEST_F(Panels, TheWinScreenFillsTheRocketBarAndSavesAtOnce) {
    // The first scenes add 34 %: 0.7 becomes a rocket, the excess is dropped.
    write(keys::rocketUnlockProgress, 0.7f);
    // 0.7 + 0.34 = 1.04 passes 1 and gives one rocket. No frame runs before the reads, so the
    // result is saved by the call itself and does not wait for an animation.
    panels().enableWinPanel(false);
    EXPECT_EQ(read(keys::rocketsAvailable), 1);
    EXPECT_EQ(read(keys::rocketsEarnedInTotal), 1);
    EXPECT_EQ(read(keys::rocketUnlockProgress), 0);
}

class SwordSpawner : public GameTest {
protected:
    // The level is loaded before the spawner is created, so that the load cannot remove it. Both
    // pointers hold only while no other scene is loaded.
    SwordSpawner() {
        loadLevelReady();
        items = world().createObject("Items")->addComponent<HandSwordSpawner>();
        attackController = world().findComponent<AttackController>();
    }
    HandSwordSpawner* items = nullptr;
    AttackController* attackController = nullptr;
};

TEST_F(SwordSpawner, PutsTheNewSwordInTheHandAndTiesItsTrailToTheDamageLevel) {
    write(keys::damageUpgrade, 4);
    SceneObject* sword = items->replaceSword({"sword"}, true);
    ASSERT_NE(sword, nullptr);
    // The Ref turns false once its object is destroyed. The raw pointer gives no such sign and
    // must not be used after the sword is replaced.
    const Ref<SceneObject> firstSword(sword);
    EXPECT_EQ(attackController->sword.get(), sword);
    EXPECT_EQ(sword->parentObject(), attackController->swordHand.get());
    EXPECT_NEAR(sword->transform().localPosition().y, -0.028f, 1e-6f);
    EXPECT_NE(LevelHud::instance->heldSword.get(), nullptr);

    auto* trail = sword->getComponentInChildren<ParticleSystem>();
    EXPECT_FLOAT_EQ(trail->rateOverTime, 50);
    EXPECT_FLOAT_EQ(trail->startLifetimeMultiplier, 1.7f);
    EXPECT_TRUE(Log::contains("PARTICLE MULTIPLIER: 0.5"));

    // With false the sword is not handed to the player: it is placed 60 units ahead in z and the
    // controller's sword stays empty. The frame after it lets the first sword's removal take
    // effect.
    SceneObject* second = items->replaceSword({"plainSword"}, false);
    frames(1);
    EXPECT_FALSE(firstSword);
    EXPECT_FALSE(attackController->sword);
    EXPECT_NEAR(second->transform().position().z, attackController->transform().position().z + 60,
                1e-3f);
    EXPECT_TRUE(Log::contains("No trail attached to the sword!"));
}

}  // namespace
}  // namespace bw::test
