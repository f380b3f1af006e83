/*
 * Turns the playing voices into one stream of samples. The calls that play, change or stop a voice
 * only edit the voice map and its targets; render does the sounding work, one sample at a time.
 * For each sample, advance adds every voice to its bus, each bus is then filtered and scaled, and
 * the sum passes the master volume, the pause gain and the limiter. Audible levels glide towards
 * their targets inside render, so they move only while samples are being drawn.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace bw {

namespace {

constexpr float kRate = AudioClip::kSampleRate;
// Volume changes glide over a few milliseconds instead of stepping (a step clicks).
constexpr float kGainGlide = 1 - 1.0f / (0.005f * kRate);
// A bus's treatment comes and goes over a fifth of a second, a pitch bend rather than a jump.
constexpr float kToneGlide = 1 - 1.0f / (0.2f * kRate);
// Taken off or added once per sample, so a full fade lasts kStopFadeSeconds; voice stops and the
// pause share it.
constexpr float kFadeStep = 1 / (AudioMixer::kStopFadeSeconds * kRate);
constexpr float kOpenCutoff = 20000;  // Hz: as good as no low pass
// Full volume within this distance of the ears, then falling off with it.
constexpr float kReferenceDistance = 10;  // metres
constexpr float kMaxDistance = 100;       // metres

// `keep` is the share of the gap left after one sample: from 0 to 1 with keep 0.75 the steps are
// 0.25, 0.4375 and so on.
float glide(float current, float target, float keep) {
    return target + (current - target) * keep;
}

}  // namespace

// Ids start at 1, so 0 can mean that nothing was started. An empty clip is refused here because
// advance reads a sample and wraps by the clip's length.
VoiceId AudioMixer::play(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) {
    if (!clip || clip->samples.empty()) return 0;
    // Voices already fading are not counted, so the map can hold more than kMaxVoices for the
    // length of a fade.
    const auto sounding = std::count_if(voices_.begin(), voices_.end(),
                                        [](const auto& v) { return !v.second.stopping; });
    if (size_t(sounding) >= kMaxVoices) fadeOldestOneShot();
    Voice voice{clip, loop, settings};
    // A clip starts at its own attack: no fade in, so its transient stays sharp.
    voice.gain = targetGain(voice);
    voices_.emplace(++lastId_, std::move(voice));
    return lastId_;
}

// A new volume is reached by gliding, while a new pitch or bus applies from the next sample. A
// stopping voice keeps its old settings.
void AudioMixer::change(VoiceId voice, const VoiceSettings& settings) {
    if (auto found = voices_.find(voice); found != voices_.end() && !found->second.stopping)
        found->second.settings = settings;
}

void AudioMixer::stop(VoiceId voice) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.stopping = true;
}

bool AudioMixer::isPlaying(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && !found->second.stopping;
}

// Does nothing when all the sounding voices are loops; the new voice is then added over the limit.
void AudioMixer::fadeOldestOneShot() {
    for (auto& [id, voice] : voices_)
        if (!voice.loop && !voice.stopping) {
            voice.stopping = true;
            return;
        }
}

float AudioMixer::targetGain(const Voice& voice) const {
    const VoiceSettings& s = voice.settings;
    if (!s.spatial) return s.volume;
    const float distance =
        std::clamp(glm::length(s.position - listener_.position), kReferenceDistance, kMaxDistance);
    // Inverse distance: at 20 m half the volume, at 100 m and beyond a tenth, so a far sound never
    // falls quite silent.
    return s.volume * kReferenceDistance / distance;
}

bool AudioMixer::advance(Voice& voice, Bus& bus) {
    const std::vector<int16_t>& samples = voice.clip->samples;
    const double length = double(samples.size());
    if (voice.playhead >= length) {
        if (!voice.loop) return false;
        // Keeps the overshoot rather than restarting at 0, so a loop stays in time at any pitch.
        voice.playhead = std::fmod(voice.playhead, length);
    }
    const size_t at = size_t(voice.playhead);
    // The last sample blends into the first when looping, or into itself at the end of a one-shot.
    const size_t next = at + 1 < samples.size() ? at + 1 : (voice.loop ? 0 : at);
    const float part = float(voice.playhead - double(at));
    // A playhead at 2.25 takes 0.75 of sample 2 and 0.25 of sample 3.
    const float value = (float(samples[at]) * (1 - part) + float(samples[next]) * part) / 32767;
    voice.gain = glide(voice.gain, targetGain(voice), kGainGlide);
    if (voice.stopping) voice.fade -= kFadeStep;
    bus.sample += value * voice.gain * std::max(voice.fade, 0.0f);
    voice.playhead += double(voice.settings.pitch * bus.pitch);
    return voice.fade > 0;
}

void AudioMixer::render(std::span<float> out) {
    for (float& sample : out) {
        pauseGain_ = paused_ ? std::max(0.0f, pauseGain_ - kFadeStep)
                             : std::min(1.0f, pauseGain_ + kFadeStep);
        // Once the pause fade is over the voices are not advanced, so they resume where they
        // stopped; the limiter still gets its sample of silence.
        if (pauseGain_ <= 0) {
            sample = limiter_.process(0);
            continue;
        }
        for (Bus& bus : buses_) bus.sample = 0;
        for (auto it = voices_.begin(); it != voices_.end();)
            it = advance(it->second, buses_[busIndex(it->second.settings.bus)]) ? std::next(it)
                                                                                : voices_.erase(it);
        float mix = 0;
        for (Bus& bus : buses_) {
            const bool muffled = bus.tone.lowPass > 0;
            // With the low pass off, the wet share falls to 0 while the cutoff opens, so the
            // treatment leaves gradually.
            bus.wet = glide(bus.wet, muffled ? 1.0f : 0.0f, kToneGlide);
            bus.cutoff = glide(bus.cutoff, muffled ? bus.tone.lowPass : kOpenCutoff, kToneGlide);
            bus.pitch = glide(bus.pitch, bus.tone.pitch, kToneGlide);
            bus.heardGain = glide(bus.heardGain, bus.gain, kGainGlide);
            const float k = 1 - std::exp(-2 * std::numbers::pi_v<float> * bus.cutoff / kRate);
            // The stages run even when nothing is heard through them, so their state matches the
            // signal when wet rises again.
            bus.low1 += k * (bus.sample - bus.low1);
            bus.low2 += k * (bus.low1 - bus.low2);
            const float toned = bus.sample + bus.wet * (bus.low2 - bus.sample);
            mix += toned * bus.heardGain;
        }
        heardVolume_ = glide(heardVolume_, volume_, kGainGlide);
        // The limiter comes last because kMixGain can lift the sum over full scale.
        sample = limiter_.process(mix * heardVolume_ * pauseGain_ * kMixGain);
    }
}

}  // namespace bw
