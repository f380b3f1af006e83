/*
 * Turns amounts into short display text: formatCash() scales and rounds, then shortestText()
 * writes the digits without padding.
 */
#include "game/core/cash_format.h"

#include <charconv>
#include <cmath>

namespace bw {

namespace {

struct Magnitude {
    int threshold;
    float divisor;
    const char* suffix;
};

// Largest first, because formatCash() takes the first threshold the amount reaches.
constexpr Magnitude kMagnitudes[] = {
    {1'000'000'000, 1e9f, "B"}, {1'000'000, 1e6f, "M"}, {1'000, 1e3f, "K"}};

template <class T>
std::string shortestTextOf(T value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    return std::string(text, result.ptr);
}

}  // namespace

std::string shortestText(double value) {
    return shortestTextOf(value);
}

std::string shortestText(float value) {
    return shortestTextOf(value);
}

std::string formatCash(int num, int decimalPoints) {
    for (const Magnitude& m : kMagnitudes) {
        if (num < m.threshold) continue;
        const float x = float(num) / m.divisor;
        // With one decimal, 1,250 becomes 1.25, then 12.5, then 12, and reads "1.2K".
        const double scale = std::pow(10.0, decimalPoints);
        // nearbyint rounds halves to even under the default rounding mode.
        const double rounded = std::nearbyint(double(x) * scale) / scale;
        return shortestText(rounded) + m.suffix;
    }
    return std::to_string(num);
}

}  // namespace bw
