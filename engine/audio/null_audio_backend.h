#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/audio/audio_backend.h"

namespace bw {

struct PlayedSound {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    glm::vec3 position{0};
    AudioBus bus = AudioBus::Effects;
    double time = 0;  // the backend's clock when it started
};

struct NullVoice {
    AudioClipPtr clip;
    bool loop = false;
    VoiceSettings settings;
    double playhead = 0;  // seconds into the clip
};

// Plays nothing and keeps track of everything: the sounds started (the latest kMaxKeptSounds, so a
// long session does not grow), the voices still sounding and how far each has got (its pitch times
// the real time that passed), the listener. For headless runs, tests and machines without an audio
// device.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr size_t kMaxKeptSounds = 1024;

    const std::deque<PlayedSound>& played() const { return played_; }
    const std::map<VoiceId, NullVoice>& voices() const { return voices_; }
    const ListenerPose& listener() const { return listener_; }
    bool paused() const { return paused_; }
    float volume() const { return volume_; }
    float busGain(AudioBus bus) const { return busGains_[busIndex(bus)]; }
    // The real time it has been updated with.
    double time() const { return time_; }

    VoiceId play(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) override;
    void change(VoiceId voice, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    bool isPlaying(VoiceId voice) const override { return voices_.count(voice) > 0; }
    void setListener(const ListenerPose& pose) override { listener_ = pose; }
    void setPaused(bool paused) override { paused_ = paused; }
    void setVolume(float volume) override { volume_ = volume; }
    void setBusGain(AudioBus bus, float gain) override { busGains_[busIndex(bus)] = gain; }
    void update(float realDelta) override;

private:
    std::deque<PlayedSound> played_;
    std::map<VoiceId, NullVoice> voices_;
    VoiceId lastId_ = 0;
    ListenerPose listener_;
    bool paused_ = false;
    float volume_ = 1;
    BusGains busGains_{1, 1};
    double time_ = 0;
};

}  // namespace bw
