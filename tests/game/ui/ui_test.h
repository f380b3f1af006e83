#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_systems.h"

namespace bw::test {

// A headless engine with the game's systems over the real content, plus the small UI scenes:
// "uiLevel" (build index 4, a level base on a floor), "uiLate" (index 7) and "uiBOSS" (index 8).
class UiTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiTest() {
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        options.contentOverlayDir = BW_TEST_FIXTURES "/ui/level";
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        engine_->setInputSource(&input_);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    LocalPublisher& publisher() { return *engine_->system<LocalPublisher>(); }
    AudioSystem& audio() { return *engine_->system<AudioSystem>(); }
    ScriptedInput& input() { return input_; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    void realSeconds(float seconds) { frames(int(seconds / kFrame + 0.5f)); }
    void load(const std::string& scene = "uiLevel") {
        const bool loaded = engine_->scenes().loadNow(scene);
        for (const auto& e : engine_->scenes().lastErrors()) ADD_FAILURE() << e.text();
        ASSERT_TRUE(loaded) << scene;
        frames(2);
    }
    template <class T>
    T& find() {
        T* found = world().findComponent<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }

private:
    std::unique_ptr<Engine> engine_;
    ScriptedInput input_;
};

}  // namespace bw::test
