/*
 * Checks a real-time wait that holds while the game is frozen, the query for a pointer over the
 * UI, and the screen information component. The tests build their few objects in code through the
 * Helpers fixture and step frames by hand. WaitProbe records the unscaled time at which its
 * sequence ended, and the wait tests compare that with the requested length. The UI test scripts a
 * press, runs a frame and then asks what the pointer is over.
 */
#include "game/core/screen_info.h"
#include "engine/time/waits.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/pointer_over_ui.h"
#include "game/core/unpaused_wait.h"
#include "game_test.h"

namespace bw::test {
namespace {

// Runs one real-time wait and notes when it ended.
class WaitProbe : public Component {
public:
    float seconds = 0;
    // Stays at -1 while the wait is running, so a value below 0 means it has not ended.
    double endedAtRealTime = -1;
    void begin() { startSequence(run()); }

private:
    Sequence run() {
        co_await waitUnpausedRealSeconds(seconds);
        endedAtRealTime = engine().time().unscaledTime();
    }
};

class Helpers : public GameTest {
protected:
    WaitProbe& startWait(float seconds, float timeScale) {
        engine().time().setTimeScale(timeScale);
        auto* probe = world().createObject("Waiter")->addComponent<WaitProbe>();
        probe->seconds = seconds;
        // The duration has to be set before this call, because the sequence starts at once: the
        // zero-length test sees it end without running a frame.
        probe->begin();
        return *probe;
    }

    // A full-screen canvas with one button in the middle of the screen on `layer`.
    void buttonOnLayer(int layer) {
        SceneObject* canvas = world().createObject("Canvas");
        canvas->addComponent<Canvas>();
        SceneObject* button = world().createObject("Button", &canvas->transform());
        button->setLayer(layer);
        auto* rect = button->addComponent<UiRect>();
        rect->sizeDelta = {400, 400};
        button->addComponent<Image>();
        button->addComponent<Button>();
    }
    bool pointerOverUiAt(glm::vec2 point) {
        // The press is scripted for the coming frame, so that frame has to run before the query
        // can see it.
        input().press(engine().time().frameCount() + 1, point);
        frames(1);
        return isPointerOverUi();
    }
};

TEST_F(Helpers, TheRealTimeWaitIgnoresSlowMotion) {
    WaitProbe& wait = startWait(0.5f, 0.1f);
    realSeconds(0.45f);
    EXPECT_LT(wait.endedAtRealTime, 0);
    realSeconds(0.1f);
    EXPECT_NEAR(wait.endedAtRealTime, 0.5, 1.5 / 60);
}

TEST_F(Helpers, TheRealTimeWaitStandsStillWhileTheGameIsFrozen) {
    // The three frozen seconds count for nothing: the full 0.2 s runs after the thaw at 3 s, so
    // the end is expected near 3.2.
    WaitProbe& wait = startWait(0.2f, 0);
    realSeconds(3);
    EXPECT_LT(wait.endedAtRealTime, 0);
    engine().time().setTimeScale(1);
    realSeconds(0.25f);
    // Counting picks up in the frame after the thaw.
    EXPECT_NEAR(wait.endedAtRealTime, 3.2, 2.5 / 60);
}

TEST_F(Helpers, AWaitOfNothingEndsAtOnce) {
    WaitProbe& wait = startWait(0, 1);
    EXPECT_EQ(wait.endedAtRealTime, 0);
}

TEST_F(Helpers, ButtonsOnLayerTwoDoNotCountAsUserInterface) {
    buttonOnLayer(2);
    EXPECT_FALSE(pointerOverUiAt({540, 960}));
    // The layer 2 button stays where it is, so a hit at the same point must come from this one.
    buttonOnLayer(5);
    EXPECT_TRUE(pointerOverUiAt({540, 960}));
    EXPECT_FALSE(pointerOverUiAt({100, 100}));
}

TEST_F(Helpers, ScreenDensityIs100WhenThePlatformDoesNotTell) {
    auto* helpers = world().createObject("Helpers")->addComponent<ScreenInfo>();
    EXPECT_FLOAT_EQ(helpers->getDpi(), 100);
    EXPECT_FLOAT_EQ(helpers->screenWidth, 1080);
}

TEST_F(Helpers, ASecondHelperRemovesItself) {
    auto* first = world().createObject("Helpers")->addComponent<ScreenInfo>();
    world().createObject("More helpers")->addComponent<ScreenInfo>();
    frames(1);
    EXPECT_EQ(ScreenInfo::instance.get(), first);
    EXPECT_EQ(world().findComponents<ScreenInfo>().size(), 1u);
}

}  // namespace
}  // namespace bw::test
