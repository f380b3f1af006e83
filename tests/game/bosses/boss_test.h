#pragma once

#include <algorithm>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/bosses/boss_marks.h"
#include "game/bosses/boss_spawner.h"
#include "game/core/saved_keys.h"
#include "game/core/screen_info.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

// The real content: the first levels with their menus and the boss level, touched through the
// screen as a player would.
class BossTest : public GameEngineTest {
protected:
    BossTest() : GameEngineTest(EngineOptions{}) {}

    // Longer than the boss level's blend from the showcase camera to the fight camera.
    static constexpr float kCameraBlendSeconds = 1.5f;

    int frameCount() { return time().frameCount(); }
    void loadLevel(const std::string& scene = "1") {
        load(scene);
        frames(3);
    }
    // The boss level, with the showcase over so the marks count, and the camera settled.
    void loadBossFight() {
        load("BOSS_LVL");
        realSeconds(BossSpawner::instance->showcaseSeconds + kCameraBlendSeconds);
    }
    BossMarks& marks() { return *BossSpawner::instance->marks(); }

    // The button bound to `operation`, if a player could press it (active, laid out).
    Button* buttonFor(const std::string& operation) {
        for (Button* button : world().findComponents<Button>()) {
            const auto& bindings = button->onClick.bindings();
            if (std::any_of(bindings.begin(), bindings.end(),
                            [&](const auto& b) { return b.operation == operation; }))
                return button;
        }
        return nullptr;
    }
    // A finger tap on that button's middle; false when none is shown.
    bool tap(const std::string& operation) {
        Button* button = buttonFor(operation);
        if (!button) return false;
        const glm::vec2 at = button->object().getComponent<UiRect>()->screenBounds().center();
        input().tap(frameCount() + 1, at);
        frames(4);
        return true;
    }
    glm::vec2 screenPoint(const SceneObject& mark) {
        return glm::vec2(Camera::main()->worldToScreenPoint(mark.transform().position()));
    }
    // A short upward stroke passing `offset` pixels to the right of the mark.
    void strokeBeside(const SceneObject& mark, float offset) {
        const glm::vec2 at = screenPoint(mark) + glm::vec2(offset, 0);
        input().swipe(frameCount() + 1, {at + glm::vec2(0, 25), at - glm::vec2(0, 25)}, 4);
        frames(7);
    }
    float reachPixels() { return BossMarks::kReachDp * ScreenInfo::instance->getDpi() / 160; }
    // Strokes through the first mark shown until the boss falls; the marks it took.
    int traceUntilDead() {
        int strokes = 0;
        while (!marks().dead() && strokes < 40) {
            strokeBeside(*marks().shownMarks().front(), 0);
            ++strokes;
        }
        return strokes;
    }
    bool logged(const std::string& text) {
        const auto& lines = Log::lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& line) { return line.text == text; });
    }
};

}  // namespace bw::test
