/*
 * Filters one sample at a time, working out its coefficients again when the limited cutoff differs
 * from the last one used.
 */
#include "engine/audio/internal/sound_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace bw {

namespace {

// Keeps every cutoff clear of the Nyquist frequency, where the filters stop behaving.
float usableCutoff(float hz) {
    return std::clamp(hz, 10.0f, 0.45f * AudioClip::kSampleRate);
}

}  // namespace

float SoundFilter::process(float x, float cutoffHz) {
    const float hz = usableCutoff(cutoffHz);
    // tunedTo_ starts at -1, below any usable cutoff, so the first sample always tunes.
    if (hz != tunedTo_) tune(hz);
    if (type_ == FilterType::BandPass) {
        // The previous input has no weight in this filter, but it is stored because it becomes x2_
        // one sample later.
        const float y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    low_ += b0_ * (x - low_);
    // The high pass is what the low pass leaves out.
    return type_ == FilterType::LowPass ? low_ : x - low_;
}

void SoundFilter::tune(float hz) {
    const float w0 = 2 * std::numbers::pi_v<float> * hz / AudioClip::kSampleRate;
    tunedTo_ = hz;
    if (type_ != FilterType::BandPass) {
        b0_ = 1 - std::exp(-w0);
        return;
    }
    // A higher q gives a smaller alpha and so a narrower band.
    const float alpha = std::sin(w0) / (2 * q_);
    const float a0 = 1 + alpha;
    b0_ = alpha / a0;
    a1_ = -2 * std::cos(w0) / a0;
    a2_ = (1 - alpha) / a0;
}

}  // namespace bw
