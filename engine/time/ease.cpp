/*
 * Maps linear progress to eased progress and translates eases to and from their names. ease()
 * settles the ends, Linear and two special curves first, then finds a family's "in" curve from the
 * enum value and mirrors or joins it for the "out" and "in-out" forms. The same arithmetic builds
 * the names, so the enum order, kFamilies, kInCurves and kForms must change together.
 */
#include "engine/time/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace bw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

using Curve = float (*)(float);

// Each curve family is written once as its "in" form; "out" and "in-out" are built from it.
float quad(float t) {
    return t * t;
}
float cubic(float t) {
    return t * t * t;
}
float quart(float t) {
    return t * t * t * t;
}
float quint(float t) {
    return t * t * t * t * t;
}
float sine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
// The formula gives 2^-10, about 0.001, at t = 0, so zero is handled apart.
float expo(float t) {
    return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float circ(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
// Dips below 0 before rising: t = 0.5 gives about -0.088.
float back(float t) {
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float elastic(float t) {
    return -std::pow(2.0f, 10.0f * t - 10.0f) *
           std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}
// Four parabolas that meet at 1. The first climbs from 0 to 1 at t = 1/2.75; the others sink to
// 0.75, 0.9375 and 0.984375 and return to 1.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    const auto arc = [](float u, float lift) { return n * u * u + lift; };
    if (t < 1.0f / d) return arc(t, 0);
    if (t < 2.0f / d) return arc(t - 1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
    return arc(t - 2.625f / d, 0.984375f);
}
// This family is written in its "out" form, so "in" is the mirror, and out() mirrors it back.
float bounce(float t) {
    return 1.0f - outBounce(1.0f - t);
}

// Runs the curve backwards and upside down: quad at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float out(Curve in, float t) {
    return 1.0f - in(1.0f - t);
}
float inOut(Curve in, float t) {
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

// The standard in-out back overshoots with a larger constant than its in and out forms.
float inOutBack(float t) {
    constexpr float c = kBackInOut;
    if (t < 0.5f) return (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
    return (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
}

// The standard in-out elastic uses a longer period than its in and out forms.
float inOutElastic(float t) {
    constexpr float c = 2.0f * kPi / 4.5f;
    const float s = std::sin((20.0f * t - 11.125f) * c);
    if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}

// In enum order: Linear, then In, Out, InOut of each family.
constexpr std::array<std::string_view, 11> kFamilies = {"Linear", "Quad",    "Cubic", "Quart",
                                                        "Quint",  "Sine",    "Expo",  "Circ",
                                                        "Back",   "Elastic", "Bounce"};
// Parallel to kFamilies. Linear's entry is null and must not be called; ease() returns before
// reaching it.
constexpr std::array<Curve, 11> kInCurves = {nullptr, quad, cubic, quart,   quint, sine,
                                             expo,    circ, back,  elastic, bounce};
constexpr std::array<std::string_view, 3> kForms = {"In", "Out", "InOut"};

// Family and form (0 in, 1 out, 2 in-out) of a non-linear ease.
int familyOf(Ease e) {
    // OutCubic is 5, so (5 - 1) / 3 + 1 = 2 picks Cubic and (5 - 1) % 3 = 1 picks Out.
    return (static_cast<int>(e) - 1) / 3 + 1;
}
int formOf(Ease e) {
    return (static_cast<int>(e) - 1) % 3;
}

// Relies on InOutBounce staying the last enumerator.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

}  // namespace

float ease(Ease e, float t) {
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    if (e == Ease::Linear) return t;
    if (e == Ease::InOutBack) return inOutBack(t);
    if (e == Ease::InOutElastic) return inOutElastic(t);
    const Curve in = kInCurves[familyOf(e)];
    switch (formOf(e)) {
        case 0:
            return in(t);
        case 1:
            return out(in, t);
        default:
            return inOut(in, t);
    }
}

std::string_view easeName(Ease e) {
    // Built on the first call and kept for the program's life, so the returned views stay valid.
    static const auto names = [] {
        std::array<std::string, kEaseCount> all;
        all[0] = kFamilies[0];
        for (int i = 1; i < kEaseCount; ++i) {
            const auto ease = static_cast<Ease>(i);
            all[i] = std::string(kForms[formOf(ease)]) + std::string(kFamilies[familyOf(ease)]);
        }
        return all;
    }();
    return names[static_cast<int>(e)];
}

// Matches the whole name, case included: "outBack" gives nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (easeName(static_cast<Ease>(i)) == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace bw
