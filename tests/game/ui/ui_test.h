#pragma once

#include <string>

#include "engine/audio/audio_system.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

// A headless engine with the game's systems over the real content, plus the small UI scenes:
// "uiLevel" (build index 4, a level base on a floor), "uiLate" (index 7), "uiBOSS" (index 8) and
// "uiFight" (index 9, uiLevel with one empty enemy group, so play lasts until it is won).
class UiTest : public GameEngineTest {
protected:
    UiTest() : GameEngineTest(overRealContent("ui/level")) {}

    AudioSystem& audio() { return *engine().system<AudioSystem>(); }
    void load(const std::string& scene = "uiLevel") {
        GameEngineTest::load(scene);
        frames(2);
    }
    template <class T>
    T& find() {
        T* found = world().findComponent<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
};

}  // namespace bw::test
