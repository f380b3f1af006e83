#include "engine/audio/internal/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/internal/envelope.h"
#include "engine/audio/internal/oscillator.h"
#include "engine/audio/internal/sound_filter.h"
#include "engine/audio/wav_file.h"

namespace bw {

namespace {

constexpr double kRate = AudioClip::kSampleRate;

size_t samplesOf(double seconds) {
    return size_t(std::lround(seconds * kRate));
}

// Adds a note's samples from its start on: a loop wraps them round to its beginning, a one-shot
// drops what rings past its end.
class NoteWriter {
public:
    NoteWriter(std::vector<float>& out, size_t first, bool loop)
        : out_(out), at_(loop ? first % out.size() : first), loop_(loop) {}

    // False once the rest of the note would be dropped.
    bool add(float value) {
        if (at_ >= out_.size()) {
            if (!loop_) return false;
            at_ = 0;
        }
        out_[at_++] += value;
        return true;
    }

private:
    std::vector<float>& out_;
    size_t at_;
    bool loop_;
};

void renderNote(const LayerRecipe& layer, const NoteEvent& note, float frequency, uint32_t seed,
                bool loop, std::vector<float>& out) {
    Oscillator oscillator(layer.wave, seed);
    NoteWriter writer(out, samplesOf(layer.start + note.start), loop);
    const size_t count = samplesOf(note.gate + layer.envelope.release);
    const float sweepTime = layer.sweepTime > 0 ? layer.sweepTime : note.gate;
    const double base = frequency * std::exp2(layer.detune / 1200.0);
    for (size_t k = 0; k < count; ++k) {
        const float t = float(k / kRate);
        double hz = base;
        if (layer.sweep != 0 && sweepTime > 0)
            hz *= std::exp2(layer.sweep * std::min(t / sweepTime, 1.0f) / 12.0);
        if (!writer.add(oscillator.next(hz / kRate) * envelopeLevel(layer.envelope, t, note.gate)))
            return;
    }
}

// A cutoff sweeps evenly in octaves across the layer's window.
void applyFilter(const FilterRecipe& recipe, const LayerRecipe& layer, bool loop,
                 std::vector<float>& samples) {
    SoundFilter filter(recipe.type, recipe.q);
    const double first = layer.start * kRate;
    const double span = std::max(1.0, layer.length * kRate);
    const float octaves = std::log2(recipe.cutoffEnd / recipe.cutoff);
    const auto cutoffAt = [&](size_t i) {
        if (octaves == 0) return recipe.cutoff;
        const double progress = std::clamp((double(i) - first) / span, 0.0, 1.0);
        return recipe.cutoff * std::exp2(octaves * float(progress));
    };
    // A loop's filter first runs over its end, so its memory at the start is the memory it has at
    // the end. Sixteen time constants leave nothing of what came before.
    if (loop) {
        const double ringing = recipe.type == FilterType::BandPass ? 2 * recipe.q : 1;
        const double timeConstant =
            ringing / (2 * std::numbers::pi * std::min(recipe.cutoff, recipe.cutoffEnd));
        const size_t settle = std::min(samples.size(), samplesOf(16 * timeConstant));
        for (size_t i = samples.size() - settle; i < samples.size(); ++i)
            filter.process(samples[i], cutoffAt(i));
    }
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = filter.process(samples[i], cutoffAt(i));
}

void saturate(float drive, std::vector<float>& samples) {
    const float norm = std::tanh(drive);
    for (float& s : samples) s = std::tanh(drive * s) / norm;
}

std::vector<float> renderLayer(const SoundRecipe& recipe, const LayerRecipe& layer, uint32_t seed) {
    std::vector<float> samples(samplesOf(recipe.length), 0.0f);
    for (const NoteEvent& note : layer.notes)
        for (float frequency : note.frequencies)
            renderNote(layer, note, frequency, seed++, recipe.loop, samples);
    for (const FilterRecipe& filter : layer.filters)
        applyFilter(filter, layer, recipe.loop, samples);
    if (layer.drive > 0) saturate(layer.drive, samples);
    return samples;
}

}  // namespace

std::vector<float> synthesize(const SoundRecipe& recipe) {
    std::vector<float> mix(samplesOf(recipe.length), 0.0f);
    // Every layer and note draws its own noise, so two noise layers never cancel or double.
    uint32_t seed = recipe.seed * 7919u;
    for (const LayerRecipe& layer : recipe.layers) {
        const std::vector<float> samples = renderLayer(recipe, layer, seed);
        seed += 1009u;
        for (size_t i = 0; i < mix.size(); ++i) mix[i] += layer.volume * samples[i];
    }
    float loudest = 0;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : mix) s *= recipe.peak / loudest;
    return mix;
}

AudioClipPtr makeClip(std::string name, const SoundRecipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->seamlessLoop = recipe.loop;
    const std::vector<float> samples = synthesize(recipe);
    clip->samples.reserve(samples.size());
    for (float s : samples) clip->samples.push_back(toPcm(s));
    return clip;
}

}  // namespace bw
