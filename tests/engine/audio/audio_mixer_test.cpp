#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/base/log.h"
#include "tests/support/signal_analysis.h"

namespace bw::test {
namespace {

constexpr size_t kRate = AudioClip::kSampleRate;
// What the output runs behind what it was asked, for the limiter's look-ahead.
const size_t kLag = size_t(std::lround(PeakLimiter::kLookAheadSeconds * kRate));

AudioClipPtr tone(float hz, float seconds, float level = 0.5f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    for (size_t i = 0, n = size_t(seconds * kRate); i < n; ++i)
        clip->samples.push_back(
            toPcm(level * float(std::sin(2 * std::numbers::pi * hz * double(i) / kRate))));
    return clip;
}

std::vector<float> mix(AudioMixer& mixer, float seconds) {
    std::vector<float> out(size_t(seconds * kRate));
    mixer.render(out);
    return out;
}

std::vector<float> then(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The last sample louder than `level`; 0 when there is none.
size_t lastAbove(const std::vector<float>& s, float level) {
    for (size_t i = s.size(); i-- > 0;)
        if (std::abs(s[i]) > level) return i;
    return 0;
}

VoiceSettings at(float volume, AudioBus bus = AudioBus::Effects) {
    VoiceSettings s;
    s.volume = volume;
    s.bus = bus;
    return s;
}

// A stopped voice fades out over 10 to 20 ms instead of stopping dead, and so does one that gives
// way to a new play; the check that finds no hard stop there does find the tone cut dead.
TEST(AudioMixer, StopsFadeOutAndTheCheckCatchesACutDeadTone) {
    AudioMixer mixer;
    const VoiceId voice = mixer.play(tone(440, 2), false, at(0.2f));
    const std::vector<float> before = mix(mixer, 0.1f);
    mixer.stop(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    const std::vector<float> after = mix(mixer, 0.05f);
    const std::vector<float> heard = then(before, after);
    const size_t stoppedAt = before.size() + kLag;
    const size_t silentFrom = lastAbove(heard, 0.002f);
    EXPECT_GE(silentFrom, stoppedAt + kRate / 100) << "shorter than 10 ms";
    EXPECT_LE(silentFrom, stoppedAt + kRate / 50) << "longer than 20 ms";
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_TRUE(hardStops(heard, 0.05f).empty());

    std::vector<float> cut = before;
    cut.resize(before.size() - kLag + kRate / 20, 0.0f);
    EXPECT_FALSE(hardStops(cut, 0.05f).empty()) << "the check misses a tone stopped dead";
}

// Two plays of one clip overlap: the second adds to the first, neither cuts the other.
TEST(AudioMixer, OneShotsOverlap) {
    AudioMixer alone, both;
    alone.play(tone(440, 1), false, at(0.1f));
    both.play(tone(440, 1), false, at(0.1f));
    both.play(tone(440, 1), false, at(0.1f));
    EXPECT_EQ(both.voiceCount(), 2u);
    EXPECT_NEAR(rms(mix(both, 0.2f)), 2 * rms(mix(alone, 0.2f)), 0.005f);
}

// Volume and bus gain changes glide, never step; each bus's gain leaves the other bus alone.
TEST(AudioMixer, GainChangesGlideAndStayOnTheirBus) {
    AudioMixer mixer;
    const VoiceId music = mixer.play(tone(330, 2), true, at(0.2f, AudioBus::Music));
    mixer.play(tone(660, 2), true, at(0.2f));
    std::vector<float> heard = mix(mixer, 0.1f);
    const float bothRms = rms(heard, heard.size() / 2);
    mixer.setBusGain(AudioBus::Music, 0);
    heard = then(heard, mix(mixer, 0.1f));
    mixer.change(music, at(0.6f, AudioBus::Music));
    mixer.setBusGain(AudioBus::Effects, 0.5f);
    heard = then(heard, mix(mixer, 0.1f));
    EXPECT_TRUE(hardStops(heard, 0.05f).empty());
    const float effectsHalved = rms(heard, heard.size() - kRate / 20);
    EXPECT_NEAR(effectsHalved, bothRms / std::sqrt(2.0f) / 2, 0.01f)
        << "the music's bus is shut whatever its voice's volume";
}

// Slowed time muffles a Music voice and lowers it a little; an Effects voice keeps its sound,
// and the music's comes back when time resumes.
TEST(AudioMixer, SlowMotionToneMuffledAndLowerOnTheMusicBusOnly) {
    const auto treated = [](AudioBus bus, bool slow) {
        AudioMixer mixer;
        mixer.play(tone(2000, 3, 0.3f), true, at(0.3f, bus));
        if (slow) mixer.setBusTone(AudioBus::Music, {700, 0.94f});
        (void)mix(mixer, 1);
        const std::vector<float> held = mix(mixer, 0.5f);
        return std::pair{rms(held), dominantFrequency(held, 0)};
    };
    const auto [open, openHz] = treated(AudioBus::Music, false);
    const auto [muffled, slowHz] = treated(AudioBus::Music, true);
    const auto [effects, effectsHz] = treated(AudioBus::Effects, true);
    EXPECT_LT(muffled, open * 0.6f);
    EXPECT_NEAR(slowHz / openHz, 0.94f, 0.02f);
    EXPECT_FLOAT_EQ(effects, open);
    EXPECT_FLOAT_EQ(effectsHz, openHz);

    AudioMixer mixer;
    mixer.play(tone(2000, 3, 0.3f), true, at(0.3f, AudioBus::Music));
    mixer.setBusTone(AudioBus::Music, {700, 0.94f});
    (void)mix(mixer, 1);
    mixer.setBusTone(AudioBus::Music, {});
    (void)mix(mixer, 1.5f);
    EXPECT_NEAR(rms(mix(mixer, 0.5f)), open, open * 0.02f);
}

// Every cue at once, each at full volume: the limiter holds the mix under -1 dBFS, and a quiet
// sound passes it untouched.
TEST(AudioMixer, TheLimiterHoldsEveryCueAtOnceUnderMinusOneDecibel) {
    Log::setEcho(false);
    AudioMixer mixer;
    for (const std::string& name : AudioClips::names()) {
        const AudioClipPtr clip = AudioClips::get(name);
        ASSERT_TRUE(clip) << name;
        mixer.play(clip, clip->seamlessLoop,
                   at(1, name == "music" ? AudioBus::Music : AudioBus::Effects));
    }
    std::vector<int16_t> pcm;
    for (float s : mix(mixer, 2)) pcm.push_back(toPcm(s));
    const int16_t loudest = *std::max_element(
        pcm.begin(), pcm.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    const float minusOneDecibel = std::pow(10.0f, -1 / 20.0f);
    EXPECT_LE(std::abs(loudest) / 32767.0f, minusOneDecibel);

    AudioMixer quiet;
    quiet.play(tone(440, 1, 0.5f), false, at(0.2f));
    const std::vector<float> out = mix(quiet, 0.5f);
    EXPECT_NEAR(peak(out), 0.5f * 0.2f * AudioMixer::kMixGain, 0.002f);
}

// A pause fades the mix out and holds every voice where it is; resuming carries on from there.
TEST(AudioMixer, PauseFadesOutAndHoldsTheVoices) {
    AudioMixer mixer;
    const VoiceId voice = mixer.play(tone(440, 0.3f), false, at(0.2f));
    std::vector<float> heard = mix(mixer, 0.1f);
    mixer.setPaused(true);
    const std::vector<float> paused = mix(mixer, 1);
    EXPECT_LT(peak(std::vector<float>(paused.begin() + long(kRate / 20), paused.end())), 1e-6f);
    EXPECT_TRUE(hardStops(then(heard, paused), 0.05f).empty());
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixer.setPaused(false);
    (void)mix(mixer, 0.15f);
    EXPECT_TRUE(mixer.isPlaying(voice)) << "0.3 s of clip: not over after 0.25 s heard";
    (void)mix(mixer, 0.1f);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

}  // namespace
}  // namespace bw::test
