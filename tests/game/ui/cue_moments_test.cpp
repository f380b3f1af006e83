/*
 * Checks that game events play their sound cues, by driving the real game objects and reading what
 * the null audio backend recorded. Each test loads the level, triggers an event through the HUD,
 * upgrade panel, sword keeper, bomb or game state, and counts the clips played by name. The music
 * tests run some frames first and then read the gain and tone of the mixer buses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/null_audio_backend.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/enemies/projectile.h"
#include "game/player/attack_controller.h"
#include "game/progression/armoury_data.h"
#include "game/progression/sword_keeper.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/level_hud.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

// Each cue at the moment it belongs to, on the real level content.
class CueMoments : public UiTest {
protected:
    void SetUp() override { load(); }
    // The cast is unchecked, so these tests need the engine to be running on the null backend.
    NullAudioBackend& output() { return static_cast<NullAudioBackend&>(audio().backend()); }
    // Counts over the whole recorded list, so a test expects a running total or compares with a
    // count taken earlier.
    int timesPlayed(const std::string& clip) {
        return int(std::count_if(output().played().begin(), output().played().end(),
                                 [&](const PlayedSound& s) { return s.clip == clip; }));
    }
};

TEST_F(CueMoments, CoinsReachingTheCounterDingAtASteadyPace) {
    LevelHud::instance->payCoins(0);
    EXPECT_EQ(timesPlayed("coin"), 0) << "nothing reached the counter";
    // No frame runs between these two payments, so the second falls inside the first ding's pause.
    // A tenth of a second later the next payment may ding again.
    LevelHud::instance->payCoins(5);
    LevelHud::instance->payCoins(5);
    EXPECT_EQ(timesPlayed("coin"), 1) << "two coins in one frame ding once";
    realSeconds(0.1f);
    LevelHud::instance->payCoins(5);
    EXPECT_EQ(timesPlayed("coin"), 2);
}

TEST_F(CueMoments, EveryUpgradeAndSwordUnlockChimes) {
    // Enough coins for both upgrades, so that neither click is turned down for lack of money.
    write(keys::coins, 100000);
    UpgradePanel::instance->onDamageButtonClicked();
    EXPECT_EQ(timesPlayed("upgrade"), 1);
    UpgradePanel::instance->onHealthButtonClicked();
    EXPECT_EQ(timesPlayed("upgrade"), 2);
    auto locked =
        std::find_if(ArmouryData::current().swords.begin(), ArmouryData::current().swords.end(),
                     [](const SavedSword& s) { return !s.owned; });
    ASSERT_NE(locked, ArmouryData::current().swords.end());
    // The upgrades above already used this clip, so the unlock is measured as a difference.
    const int before = timesPlayed("upgrade");
    SwordKeeper::instance->unlockSword(*locked);
    EXPECT_EQ(timesPlayed("upgrade"), before + 1);
}

TEST_F(CueMoments, ABombGoesOffWhenCut) {
    SceneObject* bomb = engine().instantiate("bomb", {0, 1, 5}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(bomb, nullptr);
    bomb->getComponent<Projectile>()->onCut();
    EXPECT_EQ(timesPlayed("explosion"), 1);
}

TEST_F(CueMoments, AWinPlaysTheStingOverDuckedMusic) {
    // Enters play first, so that victory arrives as the end of a running level.
    GameManager::instance->updateGameState(GameState::GamePlay);
    GameManager::instance->updateGameState(GameState::Victory);
    EXPECT_EQ(timesPlayed("victory"), 1);
    // The sting is expected at once, while the music gets ten frames to fall below half gain.
    frames(10);
    EXPECT_LT(output().busGain(AudioBus::Music), 0.5f);
}

// The cutting window's slowed time slows the music's sound too, until time runs at full speed
// again; a pause leaves it as it was.
TEST_F(CueMoments, SlowMotionTreatsTheMusicUntilTimeResumes) {
    AttackController& ninja = find<AttackController>();
    ninja.setTimeScale(AttackController::kSlowMotionScale);
    // The audio follows the time scale as frames run, so one must pass after each change before
    // its state is read.
    frames(1);
    EXPECT_TRUE(audio().slowMotion());
    EXPECT_GT(output().busTone(AudioBus::Music).lowPass, 0);
    EXPECT_LT(output().busTone(AudioBus::Music).pitch, 1);
    // A scale of 0 is a pause: the treatment stays on, and leaving it takes a return to full
    // speed.
    ninja.setTimeScale(0);
    frames(1);
    EXPECT_TRUE(audio().slowMotion());
    // However time gets back to full speed (a restart sets it directly).
    engine().time().setTimeScale(1);
    frames(1);
    EXPECT_FALSE(audio().slowMotion());
    EXPECT_EQ(output().busTone(AudioBus::Music).lowPass, 0);
    EXPECT_EQ(output().busTone(AudioBus::Music).pitch, 1);
    EXPECT_EQ(output().busTone(AudioBus::Effects).lowPass, 0) << "effects keep their sound";
}

}  // namespace
}  // namespace bw::test
