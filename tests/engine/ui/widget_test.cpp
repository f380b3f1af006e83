/*
 * Drives a button and a slider with simulated touches in the loaded menu scene. A test queues
 * touches on input_ for given frame numbers, then runs frames() to let them happen, and reads the
 * widgets' state and the number of handler calls. ClickCounter is reflected so that the scene's
 * data can bind the button to its Count operation. The last test uses a Slider alone, without
 * scene or input.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace bw::test {

// The game-side handler that the menu scene's button is bound to.
class ClickCounter : public Component {
public:
    int clicks = 0;
    int lastAmount = 0;
    void Count(int amount) {
        ++clicks;
        lastAmount = amount;
    }
};

}  // namespace bw::test

using bw::test::ClickCounter;
// The macro stands at global scope, which is why the using-declaration above brings the name out
// of its namespace.
BW_REFLECT(ClickCounter) {
    BW_OPERATION(Count);
}

namespace bw::test {
namespace {

using ::testing::ElementsAre;

class MenuScene : public UiTest {
protected:
    MenuScene() {
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // load is only recorded here. The lookups below dereference their objects at once and need
        // both Play and Volume in the scene.
        EXPECT_TRUE(engine_->scenes().loadNow("menu"));
        counter_ = world().findComponent<ClickCounter>();
        play_ = world().findObject("Play")->getComponent<Button>();
        slider_ = world().findObject("Volume")->getComponent<Slider>();
        frames();
    }
    static constexpr glm::vec2 kOnPlay{540, 290};
    static constexpr glm::vec2 kOffPlay{540, 600};

    ClickCounter* counter_ = nullptr;
    Button* play_ = nullptr;
    Slider* slider_ = nullptr;
};

TEST_F(MenuScene, NamedHandlerRunsOncePerClick) {
    ASSERT_NE(counter_, nullptr);
    ASSERT_NE(play_, nullptr);
    int runtime = 0;
    // A handler added in code must run beside the one bound in the scene, not replace it.
    play_->clicked.add([&] { ++runtime; });

    input_.tap(frameNumber(), kOnPlay);
    frames(3);
    EXPECT_EQ(counter_->clicks, 1);
    EXPECT_EQ(counter_->lastAmount, 1) << "the bound argument";
    EXPECT_EQ(runtime, 1);

    // Held for many frames: still one click, on release.
    input_.press(frameNumber(), kOnPlay);
    input_.release(frameNumber() + 20, kOnPlay);
    // Ten frames fall short of the release at frame 20, so the count must not have moved yet;
    // fifteen more pass it.
    frames(10);
    EXPECT_EQ(counter_->clicks, 1);
    frames(15);
    EXPECT_EQ(counter_->clicks, 2);
}

TEST_F(MenuScene, NoClickWhenReleasedOutsideStartedOutsideOrNotInteractable) {
    input_.swipe(frameNumber(), {kOnPlay, kOffPlay}, 5);
    frames(8);
    EXPECT_EQ(counter_->clicks, 0) << "slid off before letting go";

    input_.swipe(frameNumber(), {kOffPlay, kOnPlay}, 5);
    frames(8);
    EXPECT_EQ(counter_->clicks, 0) << "pressed elsewhere";

    // On the label near the top edge: the press bubbles up to the button, and the release still
    // counts although the pressed button is drawn smaller.
    input_.tap(frameNumber(), kOnPlay + glm::vec2(0, 80));
    frames(3);
    EXPECT_EQ(counter_->clicks, 1);

    play_->interactable = false;
    input_.tap(frameNumber(), kOnPlay);
    frames(3);
    play_->interactable = true;
    // The button's own flag is back on by now, so the click can be stopped only by the group on
    // its ancestor.
    auto* group = world().findObject("Canvas")->addComponent<CanvasGroup>();
    group->interactable = false;
    input_.tap(frameNumber(), kOnPlay);
    frames(3);
    EXPECT_EQ(counter_->clicks, 1);
}

TEST_F(MenuScene, PressedButtonIsTintedAndShrunkWhileHeldOverIt) {
    auto* image = play_->object().getComponent<Image>();
    auto* rect = play_->object().getComponent<UiRect>();
    input_.press(frameNumber(), kOnPlay);
    frames();
    EXPECT_EQ(image->stateTint, play_->pressedColour);
    EXPECT_FLOAT_EQ(rect->widgetScale, 0.9f);
    // The button is 600 wide at rest, and 600 * 0.9 = 540.
    EXPECT_NEAR(rect->screenBounds().size().x, 540, 1e-3f) << "drawn at 90%";
    EXPECT_EQ(ui().pressed(), play_);

    input_.release(frameNumber(), kOnPlay);
    frames();
    EXPECT_EQ(image->stateTint, play_->normalColour);
    EXPECT_FLOAT_EQ(rect->widgetScale, 1);

    play_->interactable = false;
    frames();
    EXPECT_EQ(image->stateTint, play_->disabledColour);
}

// Both the direct call and the operation called by name ignore interactable, which holds back the
// pointer only.
TEST_F(MenuScene, InvokeRunsAnotherButtonsHandlersWithoutThePointer) {
    play_->interactable = false;
    play_->invoke();
    EXPECT_EQ(counter_->clicks, 1);
    EXPECT_TRUE(play_->callOperation("Invoke"));
    EXPECT_EQ(counter_->clicks, 2);
}

TEST_F(MenuScene, SliderStartsFromSceneDataAndFollowsADrag) {
    ASSERT_NE(slider_, nullptr);
    EXPECT_FLOAT_EQ(slider_->value(), 0.25f);
    auto* fill = world().findObject("Fill")->getComponent<UiRect>();
    // The slider shows its value by moving the fill's right anchor: a quarter of the 800 wide
    // track is 200.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_NEAR(fill->placement().rect.size().x, 200, 1e-3f);

    std::vector<float> heard;
    slider_->valueChanged.add([&](float v) { heard.push_back(v); });
    // The slider spans x 140..940 at mid-screen; the finger goes down at the middle and moves
    // 400 pixels a frame off its right end.
    input_.swipe(frameNumber(), {{540, 960}, {2140, 960}}, 4);
    frames(6);
    // x 540 gives (540 - 140) / 800 = 0.5 and x 940 gives 1. The later positions clamp to 1 as
    // well, which is no change and so is not reported.
    EXPECT_THAT(heard, ElementsAre(0.5f, 1.0f)) << "clamped at the end, told once";
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
}

TEST(SliderValue, ClampsRoundsAndNotifiesOnlyOnChange) {
    Slider slider;
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.valueChanged.add([&](float v) { heard.push_back(v); });
    // 3.4 rounds to 3 and is reported; 3.2 rounds to the same 3 and stays silent; 42 clamps to 10.
    slider.setValue(3.4f);
    slider.setValue(3.2f);
    slider.setValue(42);
    // The silent setter still rounds, to 8, but adds nothing to heard. The normalized -1 below
    // then clamps to 0 and is reported.
    slider.setValueWithoutNotify(7.6f);
    EXPECT_FLOAT_EQ(slider.value(), 8);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.8f);
    slider.setNormalizedValue(-1);
    EXPECT_THAT(heard, ElementsAre(3.0f, 10.0f, 0.0f));
}

}  // namespace
}  // namespace bw::test
