/*
 * Measures audio samples for tests: level, loudness as heard, spectrum, sudden stops and where one
 * signal lies within another. The spectral measures cut the signal into windowed frames of fixed
 * length and transform them with fft(); bestMatch() uses the same transform on whole signals
 * padded with zeros. Nothing is kept between calls.
 */
#include "tests/support/signal_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace bw::test {

namespace {

// Has to be a power of two, because fft() halves its input down to single values.
constexpr size_t kFrame = 2048;

// Transforms in place and needs a length that is a power of two. The result is not scaled, so a
// caller that goes there and back must divide by the length.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the values in bit-reversed order, with j counting in mirrored bits: for n = 8, i = 1
    // meets j = 4 and i = 3 meets j = 6. Swapping only when i < j exchanges each pair once.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Power per bin of one Hann-windowed frame (zero past the end).
std::vector<double> framePower(const std::vector<float>& s, size_t first) {
    std::vector<std::complex<double>> a(kFrame);
    for (size_t i = 0; i < kFrame; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / kFrame);
        a[i] = first + i < s.size() ? s[first + i] * window : 0.0;
    }
    fft(a);
    // The input is real, so the upper half of the bins mirrors the lower one and is left out.
    std::vector<double> power(kFrame / 2);
    for (size_t k = 0; k < power.size(); ++k) power[k] = std::norm(a[k]);
    return power;
}

// Power per bin summed over half-overlapping frames of the whole signal.
std::vector<double> powerByBin(const std::vector<float>& s) {
    std::vector<double> total(kFrame / 2, 0.0);
    for (size_t first = 0; first < s.size(); first += kFrame / 2) {
        const std::vector<double> p = framePower(s, first);
        for (size_t k = 0; k < total.size(); ++k) total[k] += p[k];
    }
    return total;
}

double binHz(size_t k) {
    return double(k) * kSampleRate / kFrame;
}

// The ear's sensitivity relative to 1 kHz (IEC 61672 A-weighting), as a power factor.
double aWeightPower(double f) {
    const double f2 = f * f;
    const double r = (12194.0 * 12194.0 * f2 * f2) /
                     ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                      (f2 + 12194.0 * 12194.0));
    const double at1k = 0.7943;  // r at 1 kHz, so that 1 kHz weighs 1
    return (r / at1k) * (r / at1k);
}

}  // namespace

std::vector<float> toFloat(const std::vector<int16_t>& samples) {
    std::vector<float> out;
    out.reserve(samples.size());
    for (int16_t s : samples) out.push_back(float(s) / 32768.0f);
    return out;
}

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

float rms(const std::vector<float>& s, size_t first, size_t count) {
    // SIZE_MAX stands for everything to the end and is handled apart, since adding it to first
    // would wrap around.
    const size_t end = std::min(s.size(), count == SIZE_MAX ? s.size() : first + count);
    if (first >= end) return 0;
    double sum = 0;
    for (size_t i = first; i < end; ++i) sum += double(s[i]) * s[i];
    return float(std::sqrt(sum / double(end - first)));
}

float mean(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += v;
    return s.empty() ? 0.0f : float(sum / double(s.size()));
}

float loudestRms(const std::vector<float>& s, size_t window) {
    float loudest = 0;
    // Windows overlap by three quarters, so a short burst is not split between two. The window
    // needs at least 4 samples, or the step would be 0.
    for (size_t first = 0; first < s.size(); first += window / 4)
        loudest = std::max(loudest, rms(s, first, window));
    return loudest;
}

float loudestHeardRms(const std::vector<float>& s) {
    // A Hann window keeps 3/8 of a signal's power; Parseval spreads it over the frame's bins.
    constexpr double kNorm = 2.0 / (kFrame * kFrame * 0.375);
    double loudest = 0;
    for (size_t first = 0; first < s.size(); first += kFrame / 4) {
        const std::vector<double> power = framePower(s, first);
        double heard = 0;
        // Bin 0 holds the constant offset, which is not heard. The factor 2 in kNorm makes up for
        // the mirrored bins that framePower() leaves out.
        for (size_t k = 1; k < power.size(); ++k) heard += power[k] * aWeightPower(binHz(k));
        loudest = std::max(loudest, heard * kNorm);
    }
    return float(std::sqrt(loudest));
}

float energyShareAbove(const std::vector<float>& s, float hz) {
    const std::vector<double> power = powerByBin(s);
    double above = 0, all = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        all += power[k];
        if (binHz(k) >= hz) above += power[k];
    }
    // Silence has no energy to share out and gives 0.
    return all > 0 ? float(above / all) : 0.0f;
}

float dominantFrequency(const std::vector<float>& s, size_t first) {
    const std::vector<double> power = framePower(s, first);
    // The answer is the centre of a bin, so it is only as fine as the spacing of kSampleRate /
    // kFrame.
    const size_t best = size_t(std::max_element(power.begin() + 1, power.end()) - power.begin());
    return float(binHz(best));
}

std::vector<size_t> hardStops(const std::vector<float>& s, float bound) {
    constexpr size_t kAround = 88;  // 2 ms either side
    // A stop stands out when its step is this many times the usual step around it.
    constexpr float kStandsOut = 10;
    std::vector<float> steps(s.size(), 0.0f);
    for (size_t i = 1; i < s.size(); ++i) steps[i] = std::abs(s[i] - s[i - 1]);
    const auto energy = [&](size_t first, size_t last) {
        double sum = 0;
        for (size_t i = first; i < last; ++i) sum += double(s[i]) * s[i];
        return sum;
    };
    std::vector<size_t> found;
    for (size_t i = kAround; i + kAround < s.size(); ++i) {
        // A stop goes from loud to quiet, so a step with more energy after it than before is an
        // onset and is passed over.
        if (steps[i] <= bound || energy(i, i + kAround) > energy(i - kAround, i)) continue;
        std::vector<float> around(steps.begin() + long(i - kAround), steps.begin() + long(i));
        around.insert(around.end(), steps.begin() + long(i + 1),
                      steps.begin() + long(i + 1 + kAround));
        // The median of the steps around, without the step itself, is hardly moved by a few other
        // jumps. With a median of 0.01, a step of 0.2 stands out because it exceeds 0.1.
        std::nth_element(around.begin(), around.begin() + long(around.size() / 2), around.end());
        if (around[around.size() / 2] * kStandsOut < steps[i]) found.push_back(i);
    }
    return found;
}

Match bestMatch(const std::vector<float>& whole, const std::vector<float>& part) {
    if (part.empty() || whole.size() < part.size()) return {};
    // The length covers both signals together, so the circular correlation cannot wrap the end of
    // one onto the start of the other.
    size_t n = 1;
    while (n < whole.size() + part.size()) n <<= 1;
    std::vector<std::complex<double>> a(n), b(n);
    for (size_t i = 0; i < whole.size(); ++i) a[i] = whole[i];
    for (size_t i = 0; i < part.size(); ++i) b[i] = part[i];
    fft(a);
    fft(b);
    // The inverse transform of a × conj(b), through the forward one: conj(fft(conj(x))) / n.
    for (size_t k = 0; k < n; ++k) a[k] = std::conj(a[k] * std::conj(b[k]));
    fft(a);
    double partEnergy = 0;
    for (float v : part) partEnergy += double(v) * v;
    // Running sums of energy give the energy of each window by one subtraction.
    std::vector<double> prefix(whole.size() + 1, 0.0);
    for (size_t i = 0; i < whole.size(); ++i)
        prefix[i + 1] = prefix[i] + double(whole[i]) * whole[i];
    Match best;
    for (size_t k = 0; k + part.size() <= whole.size(); ++k) {
        const double windowEnergy = prefix[k + part.size()] - prefix[k];
        // Near silence lines up with anything; it is not a match.
        if (partEnergy <= 0 || windowEnergy < 1e-4 * partEnergy) continue;
        // Dividing by both energies takes the volume out: a copy at half volume has a product of
        // 0.5E and a window energy of 0.25E, and still scores 1.
        const double c = a[k].real() / double(n) / std::sqrt(windowEnergy * partEnergy);
        // The strict comparison keeps the earliest of equally good places.
        if (c > best.correlation) best = {k, float(c)};
    }
    return best;
}

}  // namespace bw::test
