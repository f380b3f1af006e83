#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/base/preference_store.h"
#include "engine/scene/json.h"
#include "game/core/haptics_system.h"
#include "game/core/progress_reporter.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

// A headless engine with the game's systems on the game test content (a boot scene, "BOSS_LVL",
// two empty meta scenes and sixteen two-group levels "1" to "16"), fresh preferences, scripted
// input and a quiet log.
class GameTest : public GameEngineTest {
protected:
    GameTest() : GameEngineTest(testContent()) {}

    RecordingHaptics& haptics() {
        return static_cast<RecordingHaptics&>(engine().system<HapticsSystem>()->haptics());
    }
    // Headless sound goes to the recording null backend.
    NullAudioBackend& audio() {
        return static_cast<NullAudioBackend&>(engine().system<AudioSystem>()->backend());
    }

    // The progress events' instance that the boot scene would leave behind.
    void keepProgressEvents() {
        world().createObject("Progress Events")->addComponent<ProgressReporter>();
    }

    // A level loaded and past its start delays, waiting in Menu.
    void loadLevelReady(const std::string& scene = "1") {
        load(scene);
        frames(15);
    }
    // A touch in the next frame, then that frame and the next.
    void tap(glm::vec2 at = kOpenGround) {
        input().tap(time().frameCount() + 1, at);
        frames(2);
    }
    void pressKey(Key key) {
        input().key(time().frameCount() + 1, key);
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
    static EngineOptions testContent() {
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/game/content";
        return options;
    }
};

}  // namespace bw::test
