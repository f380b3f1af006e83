#pragma once

#include "engine/audio/internal/sound_recipe.h"

namespace bw {

// A filter whose cutoff may change every sample (a sweep). Low and high pass are one-pole (gentle,
// 6 dB an octave); the band pass is a two-pole resonator with unit gain at its centre.
class SoundFilter {
public:
    SoundFilter(FilterType type, float q) : type_(type), q_(q) {}

    float process(float x, float cutoffHz);

private:
    // Coefficients are worked out again only when the cutoff moves.
    void tune(float cutoffHz);

    FilterType type_;
    float q_;
    float tunedTo_ = -1;
    float b0_ = 0, a1_ = 0, a2_ = 0;           // a one-pole filter uses b0_ alone
    float low_ = 0;                            // one-pole state
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;  // band pass: the last two inputs and outputs
};

}  // namespace bw
