/*
 * Tests the countdown ring for the cutting window, the marks over standing enemies and the screen
 * tint of slow motion. The fixture loads a fight and puts the attack controller into the slicing
 * state with an enemy group attacked and time slowed, since the window closes and the marks vanish
 * outside that state. Lengths are measured in unscaled time, one frame at a time, with and without
 * hit-stops, because neither slow motion nor a cut may stretch the window. Tolerances are given in
 * frames, as the state is seen only after a frame has run.
 */
#include "game/ui/cutting_window_countdown.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/camera.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/ui/screen_grade.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class CuttingWindowTest : public UiTest {
protected:
    // The pointers belong to the level loaded here; a test that loads again has to look them up
    // again.
    void SetUp() override {
        load("uiFight");
        attack = &find<AttackController>();
        group = &find<EnemyGroup>();
        ASSERT_NE(CuttingWindowCountdown::instance, nullptr);
    }
    CuttingWindowCountdown& window() { return *CuttingWindowCountdown::instance; }
    bool ringShown() { return window().panel && window().panel->activeInHierarchy(); }
    // The ninja has landed in the fight: slow motion, cutting allowed.
    void landInFight() {
        attack->state = PlayerState::Slicing;
        attack->attackedGroup = group;
        attack->setTimeScale(AttackController::kSlowMotionScale);
    }
    // Real seconds from now until `ended` holds, one frame at a time (a cut's hit-stop every
    // frame when `cutting`); negative when it never did within `limit`.
    template <class Ended>
    double secondsUntil(Ended ended, bool cutting, float limit = 10) {
        const double from = time().unscaledTime();
        for (int i = 0; i < int(limit / kFrame); ++i) {
            // Renewing a four-frame hit-stop before every frame means one is still running
            // throughout the wait.
            if (cutting) time().hitStop(4 * kFrame, 0.05f);
            frames(1);
            // The condition is tested after the frame, so the result can overshoot the true moment
            // by up to a frame. The callers' tolerances allow for that.
            if (ended()) return time().unscaledTime() - from;
        }
        return -1;
    }

    AttackController* attack = nullptr;
    EnemyGroup* group = nullptr;
};

// The second pass reuses the window that the first one ran out, so opening must also bring back
// the full ring and the calm colour.
TEST_F(CuttingWindowTest, TheRingCountsTheWindowDownWarnsNearItsEndAndGoes) {
    for (const bool cutting : {false, true}) {
        SCOPED_TRACE(cutting ? "a cut every frame" : "no cuts");
        landInFight();
        window().open(2);
        frames(1);
        EXPECT_TRUE(ringShown());
        EXPECT_FALSE(window().warning());
        EXPECT_NEAR(window().ring->fillAmount, 1, 0.02);
        EXPECT_EQ(window().ring->colour, window().calmColour);

        const double warnedAfter = secondsUntil([&] { return window().warning(); }, cutting);
        // The warning starts when warningSeconds remain, not after a fixed time. If that were 0.5,
        // a two-second window would warn 1.5 seconds in.
        EXPECT_NEAR(warnedAfter, 2 - window().warningSeconds, 1.5 * kFrame);
        EXPECT_EQ(window().ring->colour, window().warningColour);
        // The fill is the time left over the window's length, hence the division by the 2 seconds
        // it was opened with.
        EXPECT_NEAR(window().ring->fillAmount, window().warningSeconds / 2, 0.02);
        EXPECT_TRUE(window().warningSound->isPlaying()) << "one tick as the warning starts";

        const double endedAfter = secondsUntil([&] { return !window().isOpen(); }, cutting);
        // The second wait starts where the first stopped, so their sum is the window's length,
        // apart from the frame run before measuring began.
        EXPECT_NEAR(warnedAfter + endedAfter, 2, 1.5 * kFrame);
        frames(1);
        EXPECT_FALSE(ringShown());
    }
}

TEST_F(CuttingWindowTest, TheGroupEndOpensItForTheWindowsRealLengthEvenWithHitStops) {
    for (const bool cutting : {false, true}) {
        SCOPED_TRACE(cutting ? "a cut every frame" : "no cuts");
        // A fresh level for each pass, because the previous one ended with cutting blocked. The
        // fixture's pointers are looked up again for the new objects.
        load("uiFight");
        attack = &find<AttackController>();
        group = &find<EnemyGroup>();
        landInFight();
        attack->startSequence(attack->playGroupEnd());
        frames(1);
        ASSERT_TRUE(window().isOpen());
        // One frame has already been counted off, so it is added back to get the length the window
        // opened with.
        const float length = window().secondsLeft() + kFrame;
        EXPECT_NEAR(length, 2.5f, 1.5 * kFrame) << "the only group of a level waits 2.5 s";
        // The window ends when cutting stops, and the ring goes with it.
        const double blockedAfter = secondsUntil([&] { return attack->cuttingBlocked; }, cutting);
        EXPECT_NEAR(blockedAfter, 2.5, 2.5 * kFrame);
        // Read in the same frame in which cutting became blocked, so the ring and the rule must
        // end together.
        EXPECT_LT(window().secondsLeft(), 1.5 * kFrame) << "the ring ran out with the window";
        frames(1);
        EXPECT_FALSE(window().isOpen());
        EXPECT_FALSE(ringShown());
    }
}

TEST_F(CuttingWindowTest, ExtendingLengthensTheCountAndEndsTheWarningUntilItComesAgain) {
    landInFight();
    window().open(0.4f);
    frames(1);
    // A window opened for 0.4 seconds is short enough to begin inside the warning.
    EXPECT_TRUE(window().warning());
    window().extend(0.8f);
    EXPECT_FALSE(window().warning());
    // The extra time adds to what was left: 0.4 less one frame, plus 0.8. No frame runs after
    // extend(), so the warning must end at once.
    EXPECT_NEAR(window().secondsLeft(), 1.2 - kFrame, 0.01);
    window().close();
    window().extend(0.3f);
    EXPECT_NEAR(window().secondsLeft(), 0.3, 1e-6) << "a closed window opens for the extra time";
    // The window is open again here with 0.3 seconds left, and a negative length closes it.
    window().open(-1);
    EXPECT_FALSE(window().isOpen());
}

TEST_F(CuttingWindowTest, TheWindowClosesWhenTheNinjaStopsSlicing) {
    landInFight();
    window().open(2);
    frames(10);
    // Nearly all of the two seconds remain, so it is the change of state that closes the window,
    // not the countdown.
    attack->state = PlayerState::Walking;
    frames(1);
    EXPECT_FALSE(window().isOpen());
    EXPECT_FALSE(ringShown());
}

TEST_F(CuttingWindowTest, StandingEnemiesOfTheFightAreMarkedUntilCut) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Places the enemies eight units in front of the camera, then lower and one unit apart, so
    // that they are in view when marks are counted.
    const glm::vec3 inView = camera->transform().position() + camera->transform().forward() * 8.0f;
    std::vector<EnemyController*> enemies;
    for (int i = 0; i < 2; ++i) {
        // Parented to the group, which is what makes them enemies of the attacked fight once
        // landInFight() has run.
        SceneObject* enemy = world().createObject("Enemy", &group->transform());
        enemy->transform().setPosition(inView + glm::vec3(float(i), -2.3f, 0));
        auto* controller = enemy->addComponent<EnemyController>();
        controller->currentState = EnemyState::Idle;
        enemies.push_back(controller);
    }
    frames(1);
    EXPECT_EQ(window().marksShown(), 0) << "no marks while walking";
    landInFight();
    frames(1);
    EXPECT_EQ(window().marksShown(), 2);
    enemies[0]->updateEnemyState(EnemyState::Dead);
    frames(2);
    EXPECT_EQ(window().marksShown(), 1) << "a cut enemy loses its mark";
    attack->cuttingBlocked = true;
    frames(1);
    EXPECT_EQ(window().marksShown(), 0) << "once cutting stops, no marks";
}

TEST_F(CuttingWindowTest, SlowMotionTintsTheScreenAndACutFlashesIt) {
    ScreenGrade& grade = *ScreenGrade::instance;
    Image& tint = *grade.slowMotionTint;
    frames(1);
    EXPECT_FALSE(tint.object().activeInHierarchy()) << "no tint at full speed";
    landInFight();
    // Waits slightly longer than the fade, so the tint has reached its full alpha.
    realSeconds(grade.tintFadeSeconds + 0.05f);
    EXPECT_TRUE(tint.object().activeInHierarchy());
    EXPECT_FLOAT_EQ(tint.colour.a, grade.tintColour.a);
    grade.flash();
    frames(1);
    EXPECT_TRUE(grade.cutFlash->object().activeInHierarchy());
    EXPECT_GT(grade.cutFlash->colour.a, 0);
    // One frame of the flash has already run, so waiting its full length again takes it past its
    // end.
    realSeconds(grade.flashSeconds);
    EXPECT_FALSE(grade.cutFlash->object().activeInHierarchy()) << "the flash is short";
    attack->setTimeScale(0);
    realSeconds(grade.tintFadeSeconds + 0.05f);
    EXPECT_FALSE(tint.object().activeInHierarchy()) << "a paused game is not slow motion";
}

}  // namespace
}  // namespace bw::test
