#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw::test {

// The rate every measure assumes: the game's clips and mix.
constexpr double kSampleRate = 44100;  // samples per second

// Measures of a clip's samples, full scale 1.
std::vector<float> toFloat(const std::vector<int16_t>& samples);
float peak(const std::vector<float>& s);
float rms(const std::vector<float>& s, size_t first = 0, size_t count = SIZE_MAX);
float mean(const std::vector<float>& s);
// The RMS of the loudest stretch of `window` samples (how loud it strikes the ear).
float loudestRms(const std::vector<float>& s, size_t window);
// The RMS, weighted for how loud the ear hears each frequency (A-weighting), of the loudest frame
// of about 46 ms: a sub-bass boom counts for less than a swish of the same level.
float loudestHeardRms(const std::vector<float>& s);
// The share of the energy above `hz`, over windowed frames of the whole signal.
float energyShareAbove(const std::vector<float>& s, float hz);
// The loudest frequency in the frame starting at `first`.
float dominantFrequency(const std::vector<float>& s, size_t first);
// Where a sound stops dead: a one-sample step over `bound` that stands out from the steps around
// it (a waveform's own steps look like their neighbours) and after which less sounds than before
// (a cue's attack brings more). Sample indices.
std::vector<size_t> hardStops(const std::vector<float>& s, float bound);
// Where `part` best lines up inside `whole` (normalised cross-correlation over every offset,
// by FFT) and how well, -1..1.
struct Match {
    size_t offset = 0;
    float correlation = 0;
};
Match bestMatch(const std::vector<float>& whole, const std::vector<float>& part);

}  // namespace bw::test
