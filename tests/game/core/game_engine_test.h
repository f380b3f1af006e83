#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clips.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/time/time.h"
#include "game/core/game_systems.h"

namespace bw::test {

// A headless engine with the game's systems, scripted input and a quiet log, stepped at 60
// frames per second.
class GameEngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // A screen point over no UI element in the levels.
    static constexpr glm::vec2 kOpenGround{540, 900};

    // The real content with tests/fixtures/<fixture> laid over it.
    static EngineOptions overRealContent(const std::string& fixture) {
        EngineOptions options;
        options.contentOverlayDir = std::string(BW_TEST_FIXTURES "/") + fixture;
        return options;
    }

    explicit GameEngineTest(EngineOptions options) {
        Log::setEcho(false);
        Log::clear();
        start(std::move(options));
    }

    // Ends the running engine, if any, and starts another (a next run on the same saves).
    void start(EngineOptions options) {
        engine_.reset();
        engine_ = std::make_unique<Engine>(std::move(options));
        installGameSystems(*engine_, true);
        // Deterministic sounds: none is skipped for being made on the worker still.
        AudioClips::waitForPreload();
        engine_->setInputSource(&input_);
    }
    void stop() { engine_.reset(); }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    Time& time() { return engine_->time(); }
    ScriptedInput& input() { return input_; }
    LocalPublisher& publisher() { return *engine_->system<LocalPublisher>(); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    // Runs frames until `seconds` of real time have passed.
    void realSeconds(float seconds) { frames(int(seconds / kFrame + 0.5f)); }
    void load(const std::string& scene) {
        const bool loaded = engine_->scenes().loadNow(scene);
        std::string why;
        for (const auto& e : engine_->scenes().lastErrors()) why += e.text() + "\n";
        ASSERT_TRUE(loaded) << scene << "\n" << why;
    }

    // The stickmen of a group, by root object.
    std::vector<Ref<SceneObject>> enemiesOf(const std::string& groupName) {
        std::vector<Ref<SceneObject>> out;
        for (Transform* child : world().findObject(groupName)->transform().children())
            out.push_back(&child->object());
        return out;
    }
    // The pieces an enemy is in: one while whole, more once cut, none once gone.
    static size_t pieces(const Ref<SceneObject>& enemy) {
        return enemy ? enemy->getComponentsInChildren<Sliceable>().size() : 0;
    }

private:
    std::unique_ptr<Engine> engine_;
    ScriptedInput input_;
};

}  // namespace bw::test
