#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/json.h"

namespace bw {

// A short description of a synthesised sound (content/sounds/<name>.json): layers of oscillators
// shaped by envelopes, pitch sweeps and filters, mixed and scaled to a chosen peak. The format is
// described in docs/engine/audio.md.
enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { LowPass, HighPass, BandPass };

struct FilterRecipe {
    FilterType type = FilterType::LowPass;
    float cutoff = 1000;     // Hz; the centre for a band pass
    float cutoffEnd = 1000;  // Hz at the end of the layer: the cutoff sweeps there
    float q = 1;             // band pass only: centre over bandwidth
};

struct EnvelopeRecipe {
    float attack = 0.002f;
    float decay = 0;
    float sustain = 1;  // level while the gate is open, after attack and decay
    float release = 0.01f;
};

// One strike of a layer: its pitches (several for a chord) and how long its gate stays open.
struct NoteEvent {
    float start = 0;  // seconds from the layer's start
    float gate = 0;
    std::vector<float> frequencies;
};

struct LayerRecipe {
    Wave wave = Wave::Sine;
    float frequency = 440;
    float sweep = 0;      // semitones the pitch glides over sweepTime
    float sweepTime = 0;  // seconds; 0 glides over the whole note
    float detune = 0;     // cents
    float volume = 1;
    float drive = 0;  // soft saturation; 0 leaves the layer clean
    float start = 0;  // seconds into the sound
    float length = 0;
    EnvelopeRecipe envelope;
    std::vector<FilterRecipe> filters;
    // Without a note pattern the layer is a single note filling its window.
    std::vector<NoteEvent> notes;
};

struct SoundRecipe {
    float length = 0;  // seconds
    bool loop = false;
    float peak = 0.8f;  // the mix is scaled so its loudest sample reaches this
    uint32_t seed = 1;  // noise
    std::vector<LayerRecipe> layers;
};

// Null, with "<json pointer>: <problem>" in `error`, when the recipe is not sound.
[[nodiscard]] std::optional<SoundRecipe> readSoundRecipe(const Json& json, std::string& error);

}  // namespace bw
