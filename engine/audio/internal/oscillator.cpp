/*
 * Produces a waveform sample by sample from a running phase, with corrections around the jumps of
 * the square and saw.
 */
#include "engine/audio/internal/oscillator.h"

#include <cmath>
#include <numbers>

namespace bw {

namespace {

// Smooths a unit jump at phase 0 over the sample either side of it.
double polyBlep(double t, double dt) {
    // The correction runs to -1 just after the jump and +1 just before it, so both sides meet in
    // the middle.
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1;
    }
    if (t > 1 - dt) {
        const double x = (t - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

double wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

float Oscillator::next(double cycles) {
    const double p = phase_;
    // Capped at half a cycle so the two smoothing windows do not overlap.
    const double dt = std::min(cycles, 0.5);
    phase_ = wrap(phase_ + cycles);
    switch (wave_) {
        case Wave::Sine:
            return float(std::sin(2 * std::numbers::pi * p));
        case Wave::Triangle:
            if (p < 0.25) return float(4 * p);
            if (p < 0.75) return float(2 - 4 * p);
            return float(4 * p - 4);
        case Wave::Saw: {
            // Shifted by half a cycle so the saw starts at 0 and jumps at phase 0.5.
            const double t = wrap(p + 0.5);
            return float(2 * t - 1 - polyBlep(t, dt));
        }
        case Wave::Square: {
            const double naive = p < 0.5 ? 1 : -1;
            // The falling jump lies half a cycle after the rising one, so its correction has the
            // opposite sign.
            return float(naive + polyBlep(p, dt) - polyBlep(wrap(p + 0.5), dt));
        }
        case Wave::Noise:
            return noise_.value() * 2 - 1;
    }
    return 0;
}

}  // namespace bw
