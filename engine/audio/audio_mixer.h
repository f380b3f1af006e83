#pragma once

#include <array>
#include <map>
#include <span>

#include "engine/audio/audio_backend.h"
#include "engine/audio/peak_limiter.h"

namespace bw {

// The game's own mix, in software: every voice resampled for its pitch, faded in and out of its
// volume changes and stops, summed onto its bus, each bus treated (gain, tone), then the master
// gain and the limiter. The device output streams it, and a recording writes it, so what a test
// measures is what a player hears. Mono at the clip rate.
class AudioMixer : public AudioBackend {
public:
    static constexpr size_t kMaxVoices = 32;  // past it the oldest one-shot fades out for the new
    static constexpr float kStopFadeSeconds = 0.015f;
    // Lifts the mix to a phone's listening level; the limiter catches what then runs over.
    static constexpr float kMixGain = 2.5f;

    VoiceId play(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) override;
    void change(VoiceId voice, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setListener(const ListenerPose& pose) override { listener_ = pose; }
    void setPaused(bool paused) override { paused_ = paused; }
    void setVolume(float volume) override { volume_ = volume; }
    void setBusGain(AudioBus bus, float gain) override { buses_[busIndex(bus)].gain = gain; }
    void setBusTone(AudioBus bus, const BusTone& tone) override {
        buses_[busIndex(bus)].tone = tone;
    }
    void update(float) override {}

    // The next out.size() samples of the mix, full scale 1.
    void render(std::span<float> out);
    // Voices sounding or fading out.
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        AudioClipPtr clip;
        bool loop = false;
        VoiceSettings settings;
        double playhead = 0;  // samples into the clip
        float gain = 0;       // eased towards the settings' volume
        float fade = 1;       // 1 while it plays; falls to 0 once stopped
        bool stopping = false;
    };
    struct Bus {
        float gain = 1;  // as set
        BusTone tone;
        float heardGain = 1;       // eased towards gain
        float pitch = 1;           // eased towards the tone's
        float wet = 0;             // share through the low pass, eased in and out
        float cutoff = 20000;      // Hz, eased
        float low1 = 0, low2 = 0;  // two one-pole stages
        float sample = 0;          // this sample's sum
    };

    float targetGain(const Voice& voice) const;
    // Adds one sample of `voice` to its bus; false once it has ended.
    bool advance(Voice& voice, Bus& bus);
    void fadeOldestOneShot();

    std::map<VoiceId, Voice> voices_;  // ids grow, so the first is the oldest
    std::array<Bus, kAudioBusCount> buses_;
    ListenerPose listener_;
    PeakLimiter limiter_{AudioClip::kSampleRate};
    VoiceId lastId_ = 0;
    bool paused_ = false;
    float pauseGain_ = 1;  // eases to 0 before the voices hold still
    float volume_ = 1;
    float heardVolume_ = 1;
};

}  // namespace bw
