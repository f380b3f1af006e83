/*
 * Checks where rectangles end up on screen: anchors and pivots, nesting, canvas scale, safe areas,
 * and groups that line up their children. Tests build a canvas, call layout() directly instead of
 * running frames, and compare placements in pixels with y pointing up. Nothing is recomputed until
 * layout() runs again, so every change to a rectangle, group or screen needs another call before
 * its placement is read.
 */
#include <gmock/gmock.h>

#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace bw::test {
namespace {

void expectRect(const UiRectF& actual, const UiRectF& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f);
}

// One rectangle's settings in canvas units, with the pixel rectangle expected on each of three
// screens.
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRectF at1920, at2400, at1440x2560;
};

// Take the top badge on 1080 x 1920. Its anchor is (540, 1920) and its pivot the middle of its top
// edge, so an offset of -100 puts the top at 1820, the bottom at 1700 and the sides at 540 ± 200.
// At 1440 wide everything scales by 1440 / 1080, and 120 units become 160 pixels. Where the
// anchors span the parent, sizeDelta is added to the parent's size: the inset panel is 1080 - 100
// = 980 wide.
const AnchorCase kAnchorCases[] = {
    {"top badge",
     {0.5f, 1},
     {0.5f, 1},
     {0.5f, 1},
     {0, -100},
     {400, 120},
     {{340, 1700}, {740, 1820}},
     {{340, 2180}, {740, 2300}},
     {{453.333f, 2266.667f}, {986.667f, 2426.667f}}},
    {"bottom-left button",
     {0, 0},
     {0, 0},
     {0, 0},
     {40, 60},
     {200, 200},
     {{40, 60}, {240, 260}},
     {{40, 60}, {240, 260}},
     {{53.333f, 80}, {320, 346.667f}}},
    {"inset panel",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -200},
     {{50, 100}, {1030, 1820}},
     {{50, 100}, {1030, 2300}},
     {{66.667f, 133.333f}, {1373.333f, 2426.667f}}},
    {"top bar",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 150},
     {{0, 1770}, {1080, 1920}},
     {{0, 2250}, {1080, 2400}},
     {{0, 2360}, {1440, 2560}}},
};

class AnchoredLayout : public UiTest {
protected:
    UiRectF place(const AnchorCase& c, int width, int height) {
        engine_->screen().width = width;
        engine_->screen().height = height;
        ui().layout();
        // Finds the rectangle by the position of c in kAnchorCases. So c must refer to an element
        // of that array, not to a copy, and build() must have run, since it adds the rectangles in
        // the same order.
        return rects_.at(&c - kAnchorCases)->placement().rect;
    }
    void build() {
        SceneObject& canvas = screenCanvas()->object();
        for (const AnchorCase& c : kAnchorCases) {
            // The anchor passed here is a placeholder; the lines below set anchors and pivot from
            // the case.
            UiRect* r = rect(canvas, c.name, {}, c.position, c.sizeDelta);
            r->anchorMin = c.anchorMin;
            r->anchorMax = c.anchorMax;
            r->pivot = c.pivot;
            rects_.push_back(r);
        }
    }
    std::vector<UiRect*> rects_;
};

TEST_F(AnchoredLayout, RectsFollowTheirAnchorsOnTallerAndLargerScreens) {
    build();
    for (const AnchorCase& c : kAnchorCases) {
        expectRect(place(c, 1080, 1920), c.at1920, std::string(c.name) + " at 1080x1920");
        expectRect(place(c, 1080, 2400), c.at2400, std::string(c.name) + " at 1080x2400");
        expectRect(place(c, 1440, 2560), c.at1440x2560, std::string(c.name) + " at 1440x2560");
    }
}

TEST_F(AnchoredLayout, ChildrenAreLaidOutInsideTheirParentsRect) {
    SceneObject& canvas = screenCanvas()->object();
    UiRect* panel = rect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 400});
    UiRect* close = rect(panel->object(), "Close", {1, 1}, {-10, -10}, {80, 80});
    UiRect* body = rect(panel->object(), "Body", {0, 0}, {0, 0}, {0, 0});
    // The order is left, bottom, right, top: the panel's 140, 760, 940 and 1160 become 160, 790,
    // 900 and 1110. Safe insets use another order, with the top second.
    body->stretch({20, 30, 40, 50});
    ui().layout();
    expectRect(panel->placement().rect, {{140, 760}, {940, 1160}}, "panel");
    expectRect(close->placement().rect, {{850, 1070}, {930, 1150}}, "close");
    expectRect(body->placement().rect, {{160, 790}, {900, 1110}}, "body");

    close->object().setActive(false);
    ui().layout();
    EXPECT_FALSE(close->placement().placed) << "an inactive rect is not laid out";
    EXPECT_TRUE(body->placement().placed);
}

TEST(CanvasScale, MatchesWidthHeightOrALogarithmicBlend) {
    // The last case shows why the blend is logarithmic: the ratios are 1440 / 1080 = 1.3333 and
    // 1920 / 1920 = 1, and halfway between them lies the square root of 1.3333, 1.1547, not the
    // average 1.1667.
    struct Case {
        int width, height;
        float match, expected;
    } cases[] = {{1080, 1920, 0, 1},     {1080, 2400, 0, 1},         {1080, 2400, 1, 1.25f},
                 {540, 960, 0.5f, 0.5f}, {1440, 1920, 0, 1.333333f}, {1440, 1920, 0.5f, 1.154701f}};
    Canvas canvas;
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        Screen screen{c.width, c.height};
        EXPECT_NEAR(canvas.scaleFactor(screen), c.expected, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    canvas.mode = CanvasMode::WorldSpace;
    // A world-space canvas ignores the screen: twice the reference size still gives 1.
    EXPECT_EQ(canvas.scaleFactor({2160, 3840}), 1.0f);
}

TEST_F(AnchoredLayout, TransformScaleAndTurnAreAppliedAroundThePivot) {
    SceneObject& canvas = screenCanvas()->object();
    UiRect* star = rect(canvas, "Star", {0, 0}, {100, 100}, {200, 100});
    star->pivot = {0.5f, 0.5f};
    star->anchoredPosition = {200, 150};  // rect (100,100)-(300,200)
    // Doubling about the centre (200, 150) turns half sizes of 100 and 50 into 200 and 100. That
    // shows in screenBounds() and not in the placement.
    star->object().transform().setLocalScale({2, 2, 1});
    ui().layout();
    expectRect(star->placement().rect, {{100, 100}, {300, 200}}, "layout rect ignores scale");
    expectRect(star->screenBounds(), {{0, 50}, {400, 250}}, "drawn twice as big about its centre");

    // Undone first, so that the next bounds show the turn alone.
    star->object().transform().setLocalScale({1, 1, 1});
    star->object().transform().setLocalEulerAngles({0, 0, 90});
    ui().layout();
    expectRect(star->screenBounds(), {{150, 50}, {250, 250}}, "a quarter turn swaps the sides");
}

TEST(CanvasScale, FitKeepsTheWholeReferenceAreaOnEveryShape) {
    struct Case {
        int width, height;
        SafeInsets insets;
        // The smaller of the two ratios, taken inside the insets. With 120 cut from the height,
        // 1800 / 1920 = 0.9375 wins over a width ratio of 1; 1180 less 50 on both sides is 1080
        // again and gives 1.
        float expected;
    } cases[] = {{1080, 1920, {}, 1},
                 {1080, 2520, {}, 1},
                 {1080, 1440, {}, 0.75f},
                 {540, 960, {}, 0.5f},
                 {1080, 2040, {0, 80, 0, 40}, 1},
                 {1080, 1920, {0, 120, 0, 0}, 0.9375f},
                 {1180, 1920, {50, 0, 50, 0}, 1}};
    Canvas canvas;
    canvas.scaling = CanvasScaling::Fit;
    for (const Case& c : cases) {
        Screen screen{c.width, c.height};
        screen.safeInsets = c.insets;
        EXPECT_NEAR(canvas.scaleFactor(screen), c.expected, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(AnchoredLayout, ScreenCanvasesLayOutInsideTheSafeArea) {
    // Leaves x from 30 to 1030 and y from 80 to 1800 for ordinary rectangles.
    engine_->screen().safeInsets = {30, 120, 50, 80};  // left, top, right, bottom
    SceneObject& canvas = screenCanvas()->object();
    UiRect* full = rect(canvas, "Full", {0, 0}, {0, 0}, {0, 0});
    full->stretch();
    UiRect* topRight = rect(canvas, "Close", {1, 1}, {0, 0}, {100, 100});
    UiRect* backdrop = rect(canvas, "Backdrop", {0, 0}, {0, 0}, {0, 0});
    backdrop->stretch();
    // Opts this one rectangle out of the safe area, so it reaches the screen's edges.
    backdrop->coversWholeScreen = true;
    ui().layout();
    expectRect(full->placement().rect, {{30, 80}, {1030, 1800}}, "stretched");
    expectRect(backdrop->placement().rect, {{0, 0}, {1080, 1920}}, "backdrop under the notch");
    // Canvas units follow the safe width: 100 units are 1000 / 1080 of 100 pixels.
    expectRect(topRight->placement().rect, {{937.407f, 1707.407f}, {1030, 1800}}, "corner button");
}

class LayoutGroups : public UiTest {};

TEST_F(LayoutGroups, HorizontalGroupLinesUpActiveChildrenWithSpacingAndAlignment) {
    SceneObject& canvas = screenCanvas()->object();
    UiRect* row = rect(canvas, "Row", {0, 0}, {0, 0}, {600, 100});
    auto* group = row->object().addComponent<HorizontalLayoutGroup>();
    group->padding = {10, 0, 10, 0};
    group->spacing = 20;
    group->childAlignment = TextAlignment::MiddleCenter;
    UiRect* coin = rect(row->object(), "Coin", {0, 0}, {0, 0}, {100, 100});
    UiRect* count = rect(row->object(), "Count", {0, 0}, {0, 0}, {200, 60});
    // Inactive, so it must take up neither its width of 999 nor a gap; counted in, it would push
    // the others far out of place.
    rect(row->object(), "Hidden", {0, 0}, {0, 0}, {999, 10})->object().setActive(false);
    UiRect* plus = rect(row->object(), "Plus", {0, 0}, {0, 0}, {50, 50});
    ui().layout();
    // 100 + 200 + 50 + two gaps of 20 = 390 wide, centred in 580: starts at 10 + 95.
    expectRect(coin->placement().rect, {{105, 0}, {205, 100}}, "coin");
    // Centred in height as well: (100 - 60) / 2 leaves 20 below.
    expectRect(count->placement().rect, {{225, 20}, {425, 80}}, "count");
    expectRect(plus->placement().rect, {{445, 25}, {495, 75}}, "plus");

    group->childAlignment = TextAlignment::UpperRight;
    ui().layout();
    // The row now ends at 600 - 10 = 590 and starts 390 further left, at 200, while the children's
    // tops meet the row's top edge at 100.
    expectRect(plus->placement().rect, {{540, 50}, {590, 100}}, "plus, right aligned");
    expectRect(coin->placement().rect, {{200, 0}, {300, 100}}, "coin, right aligned");
}

TEST_F(LayoutGroups, VerticalGroupStacksFromTheTop) {
    SceneObject& canvas = screenCanvas()->object();
    UiRect* column = rect(canvas, "Column", {0, 0}, {0, 0}, {300, 500});
    auto* group = column->object().addComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    // The fourth value is the top: stacking starts at 500 - 20 = 480. The first child fills 380 to
    // 480, and after a gap of 10 the second fills 320 to 370.
    group->padding = {0, 0, 0, 20};
    UiRect* first = rect(column->object(), "First", {0, 0}, {0, 0}, {300, 100});
    UiRect* second = rect(column->object(), "Second", {0, 0}, {0, 0}, {100, 50});
    ui().layout();
    expectRect(first->placement().rect, {{0, 380}, {300, 480}}, "first");
    expectRect(second->placement().rect, {{0, 320}, {100, 370}}, "second");
}

}  // namespace
}  // namespace bw::test
