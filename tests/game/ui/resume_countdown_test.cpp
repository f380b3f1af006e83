/*
 * Checks the pause that greets the player on return from the background. Each test puts play into
 * some state, flips the engine's pause with awayAndBack() and then lets frames or real seconds
 * pass. Where play was running, time stays at scale 0 behind a tap hint, a tap starts a count from
 * 3, and its end gives play back at the speed that fits the state. The last test covers the states
 * in which no such pause may appear.
 */
#include "game/ui/resume_countdown.h"

#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "game/core/game_manager.h"
#include "game/player/attack_controller.h"
#include "game/ui/cutting_window_countdown.h"
#include "game/ui/settings_panel.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class ResumeCountdownTest : public UiTest {
protected:
    // Play has to outlast waits of ten seconds and more, which the unbeaten enemy group of this
    // scene allows.
    void SetUp() override { load("uiFight"); }
    ResumeCountdown& pause() { return find<ResumeCountdown>(); }
    AttackController& ninja() { return find<AttackController>(); }
    bool pausedScreen() { return pause().panel && pause().panel->activeInHierarchy(); }
    // An empty result means that no number is visible, whatever text a hidden label still holds.
    std::string countShown() {
        const Ref<Text>& count = pause().countdown;
        return count && count->object().activeInHierarchy() ? count->text : "";
    }
    void awayAndBack() {
        engine().setPaused(true);
        engine().setPaused(false);
    }
    // A player's tap, anywhere on the screen.
    void tap() {
        // The tap is scheduled for the next frame, so it lands only once frames run; the second
        // frame lets its effect show.
        input().tap(time().frameCount() + 1, {540, 1200});
        frames(2);
    }
};

// The ninja is cutting in slow motion, finger down, the cutting window open, when the phone
// goes to the background.
TEST_F(ResumeCountdownTest, ACutInProgressWaitsForATapAndACountdownThenGoesOnAsItWas) {
    GameManager::instance->updateGameState(GameState::GamePlay);
    ninja().state = PlayerState::Slicing;
    ninja().setTimeScale(AttackController::kSlowMotionScale);
    CuttingWindowCountdown& window = *CuttingWindowCountdown::instance;
    window.open(2);
    input().press(time().frameCount() + 1, {300, 900});
    frames(2);
    ASSERT_TRUE(engine().input().pointerHeld());
    const float windowLeft = window.secondsLeft();

    awayAndBack();
    // Ten seconds would be enough for the whole count, so a countdown that started without a tap
    // would show up here.
    realSeconds(10);
    EXPECT_TRUE(pausedScreen());
    EXPECT_TRUE(pause().tapHint->activeInHierarchy());
    EXPECT_EQ(countShown(), "");
    EXPECT_EQ(time().timeScale(), 0);
    EXPECT_TRUE(audio().paused());
    EXPECT_EQ(ninja().state, PlayerState::Slicing);
    EXPECT_FLOAT_EQ(window.secondsLeft(), windowLeft);
    // The stroke the phone cut off is not taken up again.
    EXPECT_FALSE(engine().input().pointerHeld());
    EXPECT_EQ(engine().input().touchCount(), 0);

    tap();
    EXPECT_FALSE(pause().tapHint->activeInHierarchy());
    EXPECT_EQ(countShown(), "3");
    realSeconds(1);
    EXPECT_EQ(countShown(), "2");
    realSeconds(1);
    EXPECT_EQ(countShown(), "1");
    EXPECT_EQ(time().timeScale(), 0);
    EXPECT_FLOAT_EQ(window.secondsLeft(), windowLeft);
    // With the two seconds above this makes 3.1, just past the end of a count of three.
    realSeconds(1.1f);
    EXPECT_FALSE(pausedScreen());
    EXPECT_FLOAT_EQ(time().timeScale(), AttackController::kSlowMotionScale);
    EXPECT_FALSE(audio().paused());
    frames(3);
    EXPECT_LT(window.secondsLeft(), windowLeft);
}

TEST_F(ResumeCountdownTest, GoingAwayMidCountdownWaitsForAnotherTap) {
    GameManager::instance->updateGameState(GameState::GamePlay);
    awayAndBack();
    tap();
    // Half the count is used up here; if it carried on by itself after the second return, play
    // would be running again within the ten seconds below.
    realSeconds(1.5f);
    awayAndBack();
    realSeconds(10);
    EXPECT_TRUE(pausedScreen());
    EXPECT_TRUE(pause().tapHint->activeInHierarchy());
    EXPECT_EQ(countShown(), "");
    EXPECT_EQ(time().timeScale(), 0);
    tap();
    realSeconds(3.1f);
    EXPECT_FALSE(pausedScreen());
    // Walking goes on at full speed.
    EXPECT_EQ(time().timeScale(), 1);
}

// A cutscene that runs in real time stands still too, and plays on from where it was.
TEST_F(ResumeCountdownTest, ACutsceneInRealTimeWaitsToo) {
    auto* director = world().createObject("Cutscene")->addComponent<PlayableDirector>();
    // A director on unscaled time ignores a time scale of 0, so freezing the scale alone would not
    // hold it.
    director->unscaledTime = true;
    director->play(std::make_shared<TimelineAsset>(TimelineAsset{.duration = 20}));
    frames(30);
    awayAndBack();
    const float at = director->time();
    realSeconds(5);
    EXPECT_TRUE(pausedScreen());
    EXPECT_FLOAT_EQ(director->time(), at);
    tap();
    realSeconds(3.1f);
    EXPECT_FALSE(pausedScreen());
    EXPECT_TRUE(director->unscaledTime);
    frames(6);
    EXPECT_GT(director->time(), at);
}

// Where nothing runs, or something else already holds play, the return is left as it was.
TEST_F(ResumeCountdownTest, AMenuOrAnOpenPanelIsNotPausedOver) {
    ASSERT_EQ(GameManager::instance->state(), GameState::Menu);
    awayAndBack();
    frames(2);
    EXPECT_FALSE(pausedScreen());
    EXPECT_EQ(time().timeScale(), 1);

    GameManager::instance->updateGameState(GameState::GamePlay);
    SettingsPanel& settings = find<SettingsPanel>();
    settings.onSettingsClicked();
    awayAndBack();
    frames(2);
    EXPECT_FALSE(pausedScreen());
    EXPECT_TRUE(settings.panel->activeInHierarchy());
    // Closing must still bring back full speed, which shows that the trip to the background left
    // the panel's own pause intact.
    settings.onSettingsClosed();
    EXPECT_EQ(time().timeScale(), 1);
}

}  // namespace
}  // namespace bw::test
