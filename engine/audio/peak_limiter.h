#pragma once

#include <cstddef>
#include <vector>

namespace bw {

// Keeps a signal's peaks at or under a ceiling without clipping: it looks a little ahead, so the
// gain is already down when a peak arrives, and eases the gain down and back up so the change
// itself makes no click. The output lags the input by the look-ahead.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.85f;  // full scale 1: about -1.4 dBFS
    static constexpr float kLookAheadSeconds = 0.0015f;
    static constexpr float kReleaseSeconds = 0.12f;  // back up from full reduction

    explicit PeakLimiter(int sampleRate);

    float process(float x);
    // The gain applied to the latest output sample [0, 1].
    float gain() const { return gain_; }

private:
    size_t span_;                  // look-ahead in samples
    float releaseStep_;            // gain regained per sample
    std::vector<float> delayed_;   // the input, `span_` samples back
    std::vector<float> required_;  // the gain each of the latest span + 1 inputs needs
    std::vector<float> held_;      // the lowest gain needed over a span, for the smoothing
    size_t at_ = 0;
    size_t requiredAt_ = 0;
    float released_ = 1;
    double heldSum_;
    float gain_ = 1;
};

}  // namespace bw
