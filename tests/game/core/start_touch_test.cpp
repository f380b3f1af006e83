/*
 * Checks when a tap on a loaded level takes the game from Menu to GamePlay, and what refuses or
 * breaks that start. The tests load a level, arrange an obstacle or a time scale where they need
 * one, tap, and then read the game state and the recorded mission reports. A start delay also
 * refuses touches, so a test of some other obstacle has to wait that delay out first, or its
 * refusal would prove nothing.
 */
#include "engine/camera/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "game/bosses/boss_menu.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/camera_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_sounds.h"
#include "game/tutorials/meta_games_tutorial.h"
#include "game/ui/progress_bar.h"
#include "game_test.h"

namespace bw::test {
namespace {

// Over the menu panel's settings button (top right).
constexpr glm::vec2 kOverMenuButton{1000, 1850};

class StartTouch : public GameTest {
protected:
    StartTouch() { keepProgressEvents(); }
    GameState state() const { return GameManager::instance->state(); }
    size_t missionsStarted() { return publisherCalls("progression", "missionStarted").size(); }
};

TEST_F(StartTouch, StartsPlayAndShowsThePlayViews) {
    write(keys::coins, 42);
    loadLevelReady();
    tap();

    EXPECT_EQ(state(), GameState::GamePlay);
    EXPECT_EQ(missionsStarted(), 1u);
    EXPECT_EQ(read(keys::coinsPreLevelStart), 42);
    EXPECT_TRUE(PlayerHealth::instance->healthDisplay->enabled());
    EXPECT_TRUE(ProgressBar::instance->transform().child(0)->object().activeSelf());
    auto* cameras = world().findComponent<CameraController>();
    EXPECT_EQ(cameras->menuCam->priority, -1);
    EXPECT_TRUE(world().findComponent<PlayerSounds>()->walkAudioSource->isPlaying());
    // The menu is hidden by switching off its canvas; the object stays in the scene and can still
    // be found by name.
    EXPECT_FALSE(world().findObject("Menu")->getComponent<Canvas>()->enabled());
}

struct Refusal {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they reach
    // the level through the World argument or GameManager::instance.
    void (*arrange)(World&);
    glm::vec2 at;
};

TEST_F(StartTouch, IsRefusedWhileSomethingBlocksIt) {
    const Refusal refusals[] = {
        {"on a UI element", [](World&) {}, kOverMenuButton},
        {"with the boss menu open",
         [](World& w) { w.createObject("Boss Menu")->addComponent<BossMenu>(); }, kOpenGround},
        {"during the boss showcase", [](World&) { GameManager::instance->beginBossShowcase(); },
         kOpenGround},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        loadLevelReady();
        // The obstacle goes into the loaded level, so it must follow the load and precede the tap.
        // Loading again for each case keeps one case's obstacle from refusing the next.
        r.arrange(world());
        tap(r.at);
        EXPECT_EQ(state(), GameState::Menu);
        EXPECT_EQ(missionsStarted(), 0u);
    }
}

TEST_F(StartTouch, IsRefusedWhileTheMetaTutorialRuns) {
    load("1");
    world().createObject("Tutorial")->addComponent<MetaGamesTutorial>();
    // 15 frames are 0.25 s, well past the 0.1 s delay, so the refusal comes from the tutorial.
    frames(15);
    tap();
    EXPECT_EQ(state(), GameState::Menu);
}

TEST_F(StartTouch, IsRefusedInTheFirstTenthOfASecondOfRealTime) {
    load("1");
    // Frame 1 starts the delays; the touch at frame 4 comes 0.05 s of real time later.
    input().tap(engine().time().frameCount() + 4, kOpenGround);
    frames(5);
    EXPECT_EQ(state(), GameState::Menu);

    // Eight frames have now run, which is 7/60 = 0.117 s since frame 1, so the next touch is
    // accepted.
    frames(3);
    tap();
    EXPECT_EQ(state(), GameState::GamePlay);
}

TEST_F(StartTouch, SlowMotionDoesNotStretchTheStartDelay) {
    load("1");
    engine().time().setTimeScale(0.1f);
    // The game-time backup delay would take 2 s here; the real-time one ends after 0.1 s.
    frames(8);
    tap();
    EXPECT_EQ(state(), GameState::GamePlay);
}

TEST_F(StartTouch, WithoutTheWalkingSoundTheLevelStaysInMenuAndReportsNoStart) {
    loadLevelReady();
    // Makes the start fail part-way; the checks require that neither the state change nor the
    // mission report has happened by then.
    GameManager::instance->playerSounds = nullptr;
    tap();
    EXPECT_EQ(state(), GameState::Menu);
    EXPECT_EQ(missionsStarted(), 0u);
    EXPECT_TRUE(Log::contains("Start touch failed"));
}

TEST_F(StartTouch, OnlyTheFirstTouchStartsTheLevel) {
    loadLevelReady();
    tap();
    tap();
    EXPECT_EQ(missionsStarted(), 1u);
}

}  // namespace
}  // namespace bw::test
