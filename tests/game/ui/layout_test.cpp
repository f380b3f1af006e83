/*
 * Checks that the interface fits on phone and tablet screens and that the right panel lies on top.
 * A test sets the screen size, loads the level, opens panels, lets the animations settle and runs
 * the layout again before reading bounds, since those come from the last placement. The simpler
 * test compares chosen rectangles; the stricter one collects the visible texts and buttons and
 * checks them all against the safe area and each other. The last test casts rays at the level bar
 * to see which panel would receive a touch.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/core/panel_manager.h"
#include "game/core/saved_keys.h"
#include "game/progression/armoury_screen.h"
#include "game/progression/sword_choice.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

using ::testing::HasSubstr;

class LayoutTest : public UiTest {
protected:
    // A wrong path is reported as a failure but returns an empty rectangle, so the remaining
    // checks of the test still run.
    UiRectF boundsOf(const std::string& path) {
        SceneObject* o = world().findPath("Level/UI/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<UiRect>()->screenBounds() : UiRectF{};
    }
    // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x 100
    // and another starting there are apart.
    static bool overlap(const UiRectF& a, const UiRectF& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // Every drawn graphic below the panel lies on the screen.
    void expectOnScreen(const std::string& panel, glm::ivec2 screen) {
        SceneObject* root = world().findPath("Level/UI/" + panel);
        ASSERT_NE(root, nullptr);
        for (UiGraphic* g : root->getComponentsInChildren<UiGraphic>()) {
            auto* rect = g->object().getComponent<UiRect>();
            // A graphic that the layout has not placed has no meaningful bounds, so it is left
            // out.
            if (!rect || !rect->placement().placed) continue;
            const UiRectF b = rect->screenBounds();
            // One pixel of slack absorbs rounding in the scaled layout.
            EXPECT_TRUE(b.min.x >= -1 && b.min.y >= -1 && b.max.x <= screen.x + 1 &&
                        b.max.y <= screen.y + 1)
                << g->object().path() << " leaves the " << screen.x << "x" << screen.y << " screen";
        }
    }
};

TEST_F(LayoutTest, PanelsFitPhoneScreensWithoutCoveringEachOther) {
    for (glm::ivec2 screen : {glm::ivec2{1080, 1920}, glm::ivec2{1080, 2340}, glm::ivec2{720, 1600},
                              glm::ivec2{1242, 2688}}) {
        // The size is set before loading, so the level is built for this screen from the start.
        engine().screen().width = screen.x;
        engine().screen().height = screen.y;
        load();
        find<PanelManager>().enableInGame();
        find<PanelManager>().enableWinPanel(false);
        frames(30);  // pulses and pop-ups settle
        // Positions may have moved during the last frame, so the layout is brought up to date
        // before any bounds are read.
        engine().system<UiSystem>()->layout();
        for (const char* panel : {"Menu", "InGame", "Win", "Map", "Settings"})
            expectOnScreen(panel, screen);
        const UiRectF coins = boundsOf("InGame/Header/Coin Pill");
        EXPECT_FALSE(overlap(coins, boundsOf("InGame/Header/Level Title")));
        EXPECT_FALSE(overlap(coins, boundsOf("Settings/Button")));
        EXPECT_FALSE(overlap(boundsOf("Map/Strip"), boundsOf("Menu/Rockets")));
        EXPECT_FALSE(overlap(boundsOf("Win/Card"), boundsOf("Win/Triple")));
        EXPECT_FALSE(overlap(boundsOf("Win/Triple"), boundsOf("Win/Next")));
        EXPECT_FALSE(overlap(boundsOf("Win/Rank"), boundsOf("Map/Strip")));
    }
}

// Every button and text that can be seen under the given roots, with what it draws on screen.
struct Shown {
    // Not owned: the object belongs to the loaded level, so a list of these must not be kept
    // across a load.
    SceneObject* object;
    UiRectF bounds;
};

// Where a text's glyphs land (its rect is often wider than what it writes).
UiRectF glyphBounds(const Text& text, const UiRect& rect) {
    const UiPlacement& at = rect.placement();
    // Text is laid out at the canvas's scale for the current screen; without a canvas the scale is
    // 1.
    const float unitScale = at.canvas ? at.canvas->scaleFactor(engine().screen()) : 1;
    const TextLayout layout = text.layout(at.rect, unitScale);
    // Starts inside out, so the first glyph's corners replace both limits.
    UiRectF own{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const PlacedGlyph& g : layout.glyphs) {
        own.min = glm::min(own.min, g.quad.min);
        own.max = glm::max(own.max, g.quad.max);
    }
    // Without glyphs the limits would still be inside out and huge, so an empty rectangle is
    // returned instead.
    if (layout.glyphs.empty()) return {};
    // All four corners are transformed because under rotation any of them can be the outermost. A
    // box from 0, 0 to 10, 2 turned by 45 degrees spans x from -1.41 to 7.07, yet its min and max
    // corners alone give 0 to 5.66.
    UiRectF out{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (glm::vec2 corner :
         {own.min, own.max, glm::vec2(own.min.x, own.max.y), glm::vec2(own.max.x, own.min.y)}) {
        // The third component of 1 makes the matrix apply its translation as well.
        const glm::vec3 p = at.toCanvas * glm::vec3(corner, 1);
        out.min = glm::min(out.min, glm::vec2(p));
        out.max = glm::max(out.max, glm::vec2(p));
    }
    return out;
}

// Lists what a player can read or press; plain images are left out. Null roots are skipped, so a
// wrong path shortens the list instead of crashing. Roots should not contain one another, or an
// object would be listed twice and be reported as overlapping itself.
std::vector<Shown> shownUnder(const std::vector<SceneObject*>& roots) {
    std::vector<Shown> out;
    for (SceneObject* root : roots) {
        if (!root) continue;
        for (UiRect* rect : root->getComponentsInChildren<UiRect>()) {
            SceneObject& o = rect->object();
            if (!o.activeInHierarchy() || !rect->placement().placed) continue;
            // Text is tried first, so an object with both an enabled text and a button counts by
            // its glyphs. Empty or fully transparent text is dropped.
            if (const auto* text = o.getComponent<Text>(); text && text->enabled()) {
                if (text->text.empty() || text->colour.a <= 0) continue;
                out.push_back({&o, glyphBounds(*text, *rect)});
            } else if (o.getComponent<Button>()) {
                out.push_back({&o, rect->screenBounds()});
            }
        }
    }
    return out;
}

// Walks up from b's parent, so an object is not its own ancestor.
bool isAncestor(const SceneObject& a, const SceneObject& b) {
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->object() == &a) return true;
    return false;
}

class ScreenShapes : public LayoutTest {
protected:
    SceneObject* at(const std::string& path) { return world().findPath("Level/" + path); }
    // Inside the safe area, and no two of them drawn over each other (a button's own label aside).
    void expectClearAndInside(const std::vector<SceneObject*>& roots, const std::string& what) {
        const Screen& screen = engine().screen();
        const SafeInsets& inset = screen.safeInsets;
        // Screen y runs upwards, so the bottom inset raises the lower edge and the top inset
        // lowers the upper one.
        const UiRectF safe{{float(inset.left), float(inset.bottom)},
                           {float(screen.width - inset.right), float(screen.height - inset.top)}};
        const std::vector<Shown> shown = shownUnder(roots);
        // Guards against a pass on an almost empty list, for example after a renamed panel.
        EXPECT_GT(shown.size(), 5u) << what;
        for (size_t i = 0; i < shown.size(); ++i) {
            const UiRectF& b = shown[i].bounds;
            EXPECT_TRUE(b.min.x >= safe.min.x - 1 && b.min.y >= safe.min.y - 1 &&
                        b.max.x <= safe.max.x + 1 && b.max.y <= safe.max.y + 1)
                << what << ": " << shown[i].object->path() << " leaves the safe area";
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const SceneObject &a = *shown[i].object, &c = *shown[j].object;
                // A label lies within its button by design, so pairs in the same line of parents
                // are exempt, whichever comes first.
                if (isAncestor(a, c) || isAncestor(c, a)) continue;
                EXPECT_FALSE(overlap(b, shown[j].bounds))
                    << what << ": " << a.path() << " and " << c.path() << " overlap";
            }
        }
    }
};

// Covers the menu and then the win screen for each shape, reloading in between so that no panel
// stays open from the shape before.
TEST_F(ScreenShapes, MenuAndWinScreenHoldInsideTheSafeAreaFrom9x21To3x4) {
    struct Shape {
        const char* name;
        glm::ivec2 size;
        SafeInsets insets;
    };
    const Shape shapes[] = {
        {"9:21", {1080, 2520}, {}},
        {"9:21 with a notch and a home bar", {1080, 2520}, {0, 132, 0, 68}},
        {"9:16", {1080, 1920}, {}},
        {"9:16 with a status bar", {1080, 1920}, {0, 72, 0, 0}},
        {"3:4", {1080, 1440}, {}},
        {"3:4 with side bars", {1080, 1440}, {48, 40, 48, 40}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        engine().screen().width = shape.size.x;
        engine().screen().height = shape.size.y;
        // Set on every pass, so a shape without insets clears those left by the one before it.
        engine().screen().safeInsets = shape.insets;
        write(keys::coins, 400);       // past the first level with both upgrades affordable: their
        write(keys::levelPointer, 2);  // hints show
        load();
        frames(30);
        engine().system<UiSystem>()->layout();
        // Confirms that the menu is in its fullest state; with the hints hidden, the overlap check
        // would prove less.
        EXPECT_TRUE(at("Level Armoury/Menu Screens/Upgrades/Health Button/Hint")->activeSelf());
        expectClearAndInside({at("UI/Menu"), at("Level Armoury/Menu Screens"), at("UI/InGame"),
                              at("UI/Map"), at("UI/Settings")},
                             std::string(shape.name) + " menu");

        find<PanelManager>().enableInGame();
        find<PanelManager>().enableWinPanel(false);
        // Eight times the menu's wait, because the win screen counts up its rewards before it
        // stops moving.
        frames(240);  // the counting and the pop-ups settle
        engine().system<UiSystem>()->layout();
        expectClearAndInside({at("UI/Win"), at("UI/InGame/Header"), at("UI/Map")},
                             std::string(shape.name) + " win screen");
    }
}

// Modal screens are drawn and touched above the in-level bar, whatever was opened first.
TEST_F(ScreenShapes, ModalPanelsStackOverTheLevelBar) {
    load();
    frames(2);
    SceneObject* coinPill = at("UI/InGame/Header/Coin Pill");
    ASSERT_NE(coinPill, nullptr);
    // Gives the path of the first object hit at the centre of the coin pill. With no hit it
    // returns an empty string, so the match fails with a readable message instead of reading an
    // empty list.
    const auto topmostOverTheBar = [&] {
        engine().system<UiSystem>()->layout();
        const UiRectF b = coinPill->getComponent<UiRect>()->screenBounds();
        const auto hits = engine().system<UiSystem>()->raycastAll((b.min + b.max) * 0.5f);
        return hits.empty() ? std::string() : hits.front().object->path();
    };
    find<ArmouryScreen>().open();
    EXPECT_THAT(topmostOverTheBar(), HasSubstr("/Armoury/"));
    const UiRectF close =
        find<ArmouryScreen>().closeButton->object().getComponent<UiRect>()->screenBounds();
    const auto hits = engine().system<UiSystem>()->raycastAll((close.min + close.max) * 0.5f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, &find<ArmouryScreen>().closeButton->object())
        << "the armoury's close button is the first thing under the finger";
    // Closed before the next panel opens, so that the second result shows the sword choice rising
    // over the bar by itself.
    find<ArmouryScreen>().Close();

    find<SwordChoice>().offerNewSwords();
    EXPECT_THAT(topmostOverTheBar(), HasSubstr("/New Sword Choice/"));
}

}  // namespace
}  // namespace bw::test
