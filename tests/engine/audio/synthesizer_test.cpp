/*
 * Tests sound synthesis from its parts up to whole clips. Filters, oscillators and envelopes are
 * driven directly, one sample or one moment at a time, and then complete recipes go through
 * synthesize(). Most results are judged by measurement, such as level, dominant pitch or share of
 * energy above a frequency, so the expected values follow from the maths and not from stored
 * recordings. The loop tests at the end compare the two ends of the sound, where a seam would be
 * heard.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/audio/internal/envelope.h"
#include "engine/audio/internal/oscillator.h"
#include "engine/audio/internal/sound_filter.h"
#include "engine/audio/internal/synthesizer.h"
#include "tests/support/signal_analysis.h"

namespace bw::test {
namespace {

constexpr float kRate = AudioClip::kSampleRate;

// A recipe that cannot be read fails the test but still returns an empty one, so the caller runs
// on.
SoundRecipe recipeOf(const std::string& text) {
    std::string error;
    auto recipe = readSoundRecipe(Json::parse(text), error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(SoundRecipe{});
}

std::vector<float> sine(float hz, float seconds) {
    std::vector<float> s(size_t(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / kRate);
    return s;
}

struct FilterCase {
    FilterType type;
    float cutoff, q, toneHz;
    float minGain, maxGain;
};

class FilterResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterResponse, PassesAndCutsWhereItShould) {
    const FilterCase& c = GetParam();
    SoundFilter filter(c.type, c.q);
    std::vector<float> tone = sine(c.toneHz, 0.5f);
    // Only the second half is measured, here and after filtering, so the filter's response to the
    // sudden start of the tone does not count.
    const float before = rms(tone, tone.size() / 2);
    // The filter carries state from one sample to the next, so the tone must go through it in
    // order. The cutoff is passed with each sample and could change along the way.
    for (float& s : tone) s = filter.process(s, c.cutoff);
    const float gain = rms(tone, tone.size() / 2) / before;  // once settled
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
}

// The gains are ratios of output to input level. At its cutoff a low-pass with q 1 lets through
// about 0.707, which is -3 dB. The band-pass passes its centre at about 1 and is tested two
// octaves to either side, at 250 and 4000 Hz; with q 8 it is narrow enough to cut a tone at 1300
// Hz.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterResponse,
    ::testing::Values(FilterCase{FilterType::LowPass, 500, 1, 100, 0.95f, 1.0f},
                      FilterCase{FilterType::LowPass, 500, 1, 500, 0.65f, 0.75f},  // -3 dB
                      FilterCase{FilterType::LowPass, 500, 1, 8000, 0, 0.1f},
                      FilterCase{FilterType::HighPass, 2000, 1, 200, 0, 0.15f},
                      FilterCase{FilterType::HighPass, 2000, 1, 12000, 0.8f, 1.05f},
                      FilterCase{FilterType::BandPass, 1000, 2, 1000, 0.97f, 1.01f},
                      FilterCase{FilterType::BandPass, 1000, 2, 250, 0, 0.2f},
                      FilterCase{FilterType::BandPass, 1000, 2, 4000, 0, 0.2f},
                      FilterCase{FilterType::BandPass, 1000, 8, 1300, 0, 0.25f}));

TEST(Oscillator, EveryWaveHasItsPitchAndStaysInRange) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        Oscillator osc(wave, 1);
        std::vector<float> s(8192);
        // The pitch is given in cycles per sample: 440 / 44100 is about 0.00998.
        for (float& v : s) v = osc.next(440.0 / kRate);
        EXPECT_NEAR(dominantFrequency(s, 2048), 440, 22) << int(wave);
        // Leaves a little room above 1 for overshoot at the edges of band-limited waves.
        EXPECT_LE(peak(s), 1.1f) << int(wave);
        EXPECT_NEAR(mean(s), 0, 0.01f) << int(wave);
    }
    Oscillator noise(Wave::Noise, 1);
    std::vector<float> n(44100);
    for (float& v : n) v = noise.next(0);
    // Values spread evenly over -1..1 have a mean square of 1/3, so the level is about 0.577.
    EXPECT_NEAR(rms(n), 1 / std::sqrt(3.0f), 0.01f) << "even over -1..1";
    // 11025 Hz is the middle of the range up to 22050 Hz, so noise with equal energy everywhere
    // has half of it above.
    EXPECT_NEAR(energyShareAbove(n, 11025), 0.5f, 0.03f) << "white";
}

TEST(Oscillator, BandLimitedSawKeepsHighNotesClean) {
    // A naive saw at 3.5 kHz folds strong partials back below its own pitch.
    Oscillator osc(Wave::Saw, 1);
    std::vector<float> s(16384);
    for (float& v : s) v = osc.next(3500.0 / kRate);
    // Partials above 22050 Hz fold back: the 13th, at 45500 Hz, would land at 1400 Hz. The saw has
    // nothing of its own below 3500 Hz, so energy under 3000 Hz must come from such folding.
    EXPECT_LT(1 - energyShareAbove(s, 3000), 0.01f) << "almost nothing below the fundamental";
}

TEST(Envelope, ShapesAStrike) {
    // Attack, decay, sustain level and release, with the times in seconds.
    const EnvelopeRecipe e{0.01f, 0.1f, 0.5f, 0.2f};
    struct Point {
        float t, gate, level;
    };
    // The gate is the moment when the release begins. In the last two points it comes at 0.005 s,
    // halfway up the attack, so the release starts from 0.5 instead of 1 and reaches 0 at 0.205 s.
    for (const Point& p : {Point{0, 1, 0}, Point{0.005f, 1, 0.5f}, Point{0.01f, 1, 1},
                           Point{0.11f, 1, 0.5f}, Point{0.8f, 1, 0.5f}, Point{1.2f, 1, 0},
                           Point{5, 1, 0}, Point{0.005f, 0.005f, 0.5f}, Point{0.205f, 0.005f, 0}})
        EXPECT_NEAR(envelopeLevel(e, p.t, p.gate), p.level, 1e-4f) << p.t << " gate " << p.gate;
    // Decay and release fall steeply first, like a struck string.
    EXPECT_LT(envelopeLevel(e, 0.06f, 1), 0.5f + 0.5f * 0.5f);
    // A straight release would be at exactly 0.25 halfway through.
    EXPECT_LT(envelopeLevel(e, 1.1f, 1), 0.25f);
}

TEST(Synthesizer, SweepGlidesThePitch) {
    const auto s = synthesize(recipeOf(R"({"length": 1, "layers": [
        {"wave": "sine", "frequency": 400, "sweep": 12, "envelope": {"release": 0.05}}]})"));
    EXPECT_NEAR(dominantFrequency(s, 0), 410, 40);
    // The sweep of 12 semitones leads from 400 to 800 Hz. This window covers the last 4096
    // samples, in which the pitch is still rising, so the expected value lies below 800.
    EXPECT_NEAR(dominantFrequency(s, s.size() - 4096), 760, 60) << "an octave up by the end";
}

TEST(Synthesizer, MixesLayersToThePeakTheSameOnEveryRun) {
    const SoundRecipe r = recipeOf(R"({"length": 0.5, "peak": 0.6, "seed": 3, "layers": [
        {"wave": "noise", "filters": [{"type": "lowpass", "cutoff": 800}]},
        {"wave": "square", "frequency": "C3", "volume": 0.5}]})");
    const auto first = synthesize(r);
    EXPECT_NEAR(peak(first), 0.6f, 1e-5f);
    // Compares every sample for exact equality, so the noise must depend on nothing but the recipe
    // and its seed.
    EXPECT_EQ(first, synthesize(r));
    AudioClipPtr clip = makeClip("twice", r);
    EXPECT_EQ(clip->samples.size(), 22050u);
    EXPECT_EQ(clip->samples[1000], int16_t(std::lround(first[1000] * 32767)));
}

// A note rings past the end of the sound: a loop carries its tail on at the start, a one-shot
// drops it.
TEST(Synthesizer, ALoopCarriesWhatRingsPastItsEndToItsStart) {
    const char* recipe = R"({"length": 1, "loop": %s, "layers": [
        {"wave": "sine", "frequency": 441, "notes": ["-", "x"], "step": 0.5, "gate": 0.9,
         "envelope": {"attack": 0.01, "release": 0.2}}]})";
    // One template gives both recipes, so the two sounds differ only in the loop flag. The
    // template goes through snprintf, so it must hold no other percent sign.
    char text[512];
    std::snprintf(text, sizeof text, recipe, "true");
    const auto loop = synthesize(recipeOf(text));
    std::snprintf(text, sizeof text, recipe, "false");
    const auto once = synthesize(recipeOf(text));
    // The note starts at 0.5 s, is held for 0.9 * 0.5 = 0.45 s and releases over 0.2 s, so it ends
    // at 1.15 s. These first 0.1 s lie within the 0.15 s carried over, and without the loop they
    // fall in the opening rest and are exactly silent.
    const size_t tail = size_t(0.1f * kRate);
    EXPECT_GT(rms(loop, 0, tail), 0.05f);
    EXPECT_EQ(rms(once, 0, tail), 0);
    // The steepest step of a sine is 2 * pi * frequency / rate times its amplitude, here about
    // 0.063 of the peak.
    const float largestStep = 2 * std::numbers::pi_v<float> * 441 / kRate * peak(loop);
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep * 1.05f) << "no seam";
}

TEST(Synthesizer, ALoopedFilterHasNoSeam) {
    // Over several noises, the step across the seam is as small as the steps inside.
    double seams = 0, steps = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        // Zero attack and release keep the level up at both ends; a fade would hide the seam. The
        // low cutoff makes neighbouring samples lie close together, so a filter starting from rest
        // would stand out.
        const auto s = synthesize(recipeOf(R"({"length": 0.2, "loop": true, "seed": )" +
                                           std::to_string(seed) + R"(, "layers": [
            {"wave": "noise", "envelope": {"attack": 0, "release": 0},
             "filters": [{"type": "lowpass", "cutoff": 100}]}]})"));
        seams += std::abs(s.front() - s.back());
        // Adds this run's mean step, so after ten runs both totals can be compared directly. One
        // seam alone could be large or small by chance.
        for (size_t i = 1; i < s.size(); ++i) steps += std::abs(s[i] - s[i - 1]) / double(s.size());
    }
    EXPECT_LT(seams, 2 * steps) << "the filter's memory at the start is its memory at the end";
}

}  // namespace
}  // namespace bw::test
