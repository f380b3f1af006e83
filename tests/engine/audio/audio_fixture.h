#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace bw::test {

// An engine on the audio fixture content (sounds: "beep", a 0.5 s one-shot; "hum", a 1 s loop;
// "broken") with the audio system on a null backend.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : engine_(options()) {
        auto backend = std::make_unique<NullAudioBackend>();
        output_ = backend.get();
        audio_ = &engine_.install<AudioSystem>(std::move(backend));
    }
    static EngineOptions options() {
        Log::setEcho(false);
        Log::clear();
        EngineOptions o;
        o.contentDir = BW_TEST_FIXTURES "/audio";
        return o;
    }

    // A source that does not play by itself.
    AudioSource* source(const std::string& clip, const std::string& name = "Speaker") {
        SceneObject* o = engine_.world().createObject(name);
        auto made = std::make_unique<AudioSource>();
        made->clip = clip;
        made->playOnAwake = false;
        return static_cast<AudioSource*>(o->addComponent(std::move(made)));
    }
    void seconds(float s) {
        for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) engine_.frame(1.0f / 60);
    }
    // The one voice sounding; null when there is none or more than one.
    const NullVoice* onlyVoice() const {
        return output_->voices().size() == 1 ? &output_->voices().begin()->second : nullptr;
    }

    Engine engine_;
    NullAudioBackend* output_;
    AudioSystem* audio_;
};

}  // namespace bw::test
