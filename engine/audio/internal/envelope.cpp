/*
 * Works out a note's level directly from its time and gate, with no state kept between calls.
 */
#include "engine/audio/internal/envelope.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {

// 1 at x = 0 down to 0 at x = 1, steep first like a struck string.
float fall(float x) {
    constexpr float k = 4;
    // The bare curve still stands at about 0.018 at x = 1; subtracting that and rescaling makes it
    // end at 0.
    const float floor = std::exp(-k);
    return (std::exp(-k * x) - floor) / (1 - floor);
}

float gateOpenLevel(const EnvelopeRecipe& e, float t) {
    if (t < e.attack) return t / e.attack;
    const float intoDecay = t - e.attack;
    if (intoDecay < e.decay) return e.sustain + (1 - e.sustain) * fall(intoDecay / e.decay);
    return e.sustain;
}

}  // namespace

float envelopeLevel(const EnvelopeRecipe& e, float t, float gate) {
    if (t < 0) return 0;
    if (t < gate) return gateOpenLevel(e, t);
    const float intoRelease = t - gate;
    if (intoRelease >= e.release) return 0;
    // Release starts from the level reached: attack 0.1 with gate 0.05 releases from 0.5.
    return gateOpenLevel(e, gate) * fall(intoRelease / e.release);
}

}  // namespace bw
