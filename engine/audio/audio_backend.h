#pragma once

#include <cstdint>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/math.h"

namespace bw {

// A playing sound, as the backend knows it. 0 is no voice.
using VoiceId = uint32_t;

struct VoiceSettings {
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed
    // A spatial voice sounds from `position` in the world; otherwise it plays flat, at the ear.
    bool spatial = false;
    glm::vec3 position{0};
    AudioBus bus = AudioBus::Effects;
};

// Where the ears are, in world axes.
struct ListenerPose {
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
};

// What turns voices into sound: a device, or nothing that records what it was asked.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip` from its beginning; 0 when the backend cannot play it.
    virtual VoiceId play(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) = 0;
    virtual void change(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void stop(VoiceId voice) = 0;
    // True until the voice ends, is stopped or is taken for another; a paused voice still plays.
    virtual bool isPlaying(VoiceId voice) const = 0;

    virtual void setListener(const ListenerPose& pose) = 0;
    // Holds every voice where it is (also those started while paused) until resumed.
    virtual void setPaused(bool paused) = 0;
    // The gain of everything, 0..1.
    virtual void setVolume(float volume) = 0;
    // The gain of every voice on `bus`, 0..1, on top of each voice's own volume.
    virtual void setBusGain(AudioBus bus, float gain) = 0;
    // Once a frame, with the real time the frame took.
    virtual void update(float realDelta) = 0;
};

}  // namespace bw
