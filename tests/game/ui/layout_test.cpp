#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/core/panel_manager.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class LayoutTest : public UiTest {
protected:
    UiRectF boundsOf(const std::string& path) {
        SceneObject* o = world().findPath("Level/UI/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<UiRect>()->screenBounds() : UiRectF{};
    }
    static bool overlap(const UiRectF& a, const UiRectF& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // Every drawn graphic below the panel lies on the screen.
    void expectOnScreen(const std::string& panel, glm::ivec2 screen) {
        SceneObject* root = world().findPath("Level/UI/" + panel);
        ASSERT_NE(root, nullptr);
        for (UiGraphic* g : root->getComponentsInChildren<UiGraphic>()) {
            auto* rect = g->object().getComponent<UiRect>();
            if (!rect || !rect->placement().placed) continue;
            const UiRectF b = rect->screenBounds();
            EXPECT_TRUE(b.min.x >= -1 && b.min.y >= -1 && b.max.x <= screen.x + 1 &&
                        b.max.y <= screen.y + 1)
                << g->object().path() << " leaves the " << screen.x << "x" << screen.y << " screen";
        }
    }
};

TEST_F(LayoutTest, PanelsFitPhoneScreensWithoutCoveringEachOther) {
    for (glm::ivec2 screen : {glm::ivec2{1080, 1920}, glm::ivec2{1080, 2340}, glm::ivec2{720, 1600},
                              glm::ivec2{1242, 2688}}) {
        engine().screen().width = screen.x;
        engine().screen().height = screen.y;
        load();
        find<PanelManager>().enableInGame();
        find<PanelManager>().enableWinPanel(false);
        frames(30);  // pulses and pop-ups settle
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

}  // namespace
}  // namespace bw::test
