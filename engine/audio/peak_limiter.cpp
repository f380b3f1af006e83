#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace bw {

PeakLimiter::PeakLimiter(int sampleRate)
    : span_(std::max<size_t>(1, size_t(std::lround(kLookAheadSeconds * sampleRate)))),
      releaseStep_(1.0f / (kReleaseSeconds * float(sampleRate))),
      delayed_(span_, 0.0f),
      required_(span_ + 1, 1.0f),
      held_(span_, 1.0f),
      heldSum_(double(span_)) {}

float PeakLimiter::process(float x) {
    // A sample leaves `span_` samples late with the mean of the last `span_` lows, each the lowest
    // gain needed over `span_ + 1` samples: every one of those lows covers the leaving sample, so
    // the mean does too, and the mean moves without a step.
    const float magnitude = std::abs(x);
    required_[requiredAt_] = magnitude > kCeiling ? kCeiling / magnitude : 1.0f;
    requiredAt_ = (requiredAt_ + 1) % required_.size();
    const float lowest = *std::min_element(required_.begin(), required_.end());
    released_ = std::min(lowest, released_ + releaseStep_);
    heldSum_ += double(released_) - double(held_[at_]);
    held_[at_] = released_;
    const float out = delayed_[at_];
    delayed_[at_] = x;
    at_ = (at_ + 1) % span_;
    gain_ = std::min(1.0f, float(heldSum_ / double(span_)));
    // Rounding in the running sum may leave a hair over the ceiling; never more.
    return std::clamp(out * gain_, -kCeiling, kCeiling);
}

}  // namespace bw
