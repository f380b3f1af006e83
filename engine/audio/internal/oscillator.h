#pragma once

#include <cstdint>

#include "engine/audio/internal/sound_recipe.h"
#include "engine/time/random.h"

namespace bw {

// One voice's waveform, -1..1. Every wave but noise starts at its rising zero crossing; square and
// saw are band-limited at their jumps so high notes do not alias into a harsh fizz.
class Oscillator {
public:
    Oscillator(Wave wave, uint32_t noiseSeed) : wave_(wave), noise_(noiseSeed) {}

    // The next sample; `cycles` is the frequency over the sample rate.
    float next(double cycles);

private:
    Wave wave_;
    Random noise_;
    double phase_ = 0;  // 0..1
};

}  // namespace bw
