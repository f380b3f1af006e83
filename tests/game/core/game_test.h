#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/preference_store.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/json.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_systems.h"
#include "game/core/haptic_pulse.h"
#include "game/core/main_events.h"

namespace bw::test {

// A headless engine with the game's systems on the game test content (a boot scene, "BOSS_LVL",
// two empty meta scenes and sixteen two-group levels "1" to "16"), fresh preferences, scripted
// input and a quiet log.
class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // A screen point over no UI element in the test levels.
    static constexpr glm::vec2 kOpenGround{540, 900};

    GameTest() {
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/game/content";
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        engine_->setInputSource(&input_);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    LocalPublisher& publisher() { return *engine_->system<LocalPublisher>(); }
    RecordingHaptics& haptics() {
        return static_cast<RecordingHaptics&>(engine_->system<HapticsSystem>()->haptics());
    }
    // Headless sound goes to the recording null backend.
    NullAudioBackend& audio() {
        return static_cast<NullAudioBackend&>(engine_->system<AudioSystem>()->backend());
    }
    ScriptedInput& input() { return input_; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    // Runs frames until `seconds` of real time have passed.
    void realSeconds(float seconds) { frames(int(seconds / kFrame + 0.5f)); }

    // The progress events' instance that the boot scene would leave behind.
    void keepProgressEvents() {
        world().createObject("Progress Events")->addComponent<MainEvents>();
    }

    void load(const std::string& scene) { ASSERT_TRUE(engine_->scenes().loadNow(scene)) << scene; }
    // A level loaded and past its start delays, waiting in Menu.
    void loadLevelReady(const std::string& scene = "1") {
        load(scene);
        frames(15);
    }
    // A touch in the next frame, then that frame and the next.
    void tap(glm::vec2 at = kOpenGround) {
        input_.tap(engine_->time().frameCount() + 1, at);
        frames(2);
    }
    void pressKey(Key key) {
        input_.key(engine_->time().frameCount() + 1, key);
        frames(1);
    }

    // Recorded publisher calls whose "call" (and "event", when given) match.
    std::vector<Json> publisherCalls(const std::string& call, const std::string& event = {}) {
        std::vector<Json> out;
        for (const Json& e : publisher().events())
            if (e["call"] == call && (event.empty() || e.value("event", "") == event))
                out.push_back(e);
        return out;
    }

private:
    std::unique_ptr<Engine> engine_;
    ScriptedInput input_;
};

}  // namespace bw::test
