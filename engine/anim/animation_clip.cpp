/*
 * Evaluates keyframe tracks and turns a normalised pass position into clip time, the scale that
 * key times use. Sampling holds the end values outside the keys; between them it finds the
 * surrounding pair by binary search, so keys must be in time order, then steps, blends linearly or
 * follows a cubic Hermite curve.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

// Slope at key `i` from its neighbours; a looping track wraps round its seam, an open one comes to
// rest at its ends.
glm::vec4 slopeAt(const std::vector<Keyframe>& keys, size_t i, bool cyclic, float length) {
    const size_t n = keys.size();
    const bool first = i == 0, last = i + 1 == n;
    if ((first || last) && !cyclic) return glm::vec4(0);
    // The first and last keys are one pose at the seam, so the neighbour is the key beyond it,
    // shifted by a clip length. With keys at 0, 0.25 and 1 and length 1, both ends see neighbours
    // 0.75 before and 0.25 after, hence equal slopes.
    const Keyframe& prev = first ? keys[n - 2] : keys[i - 1];
    const Keyframe& next = last ? keys[1] : keys[i + 1];
    const float prevTime = first ? prev.time - length : prev.time;
    const float nextTime = last ? next.time + length : next.time;
    const float span = nextTime - prevTime;
    return span > 1e-6f ? (next.value - prev.value) / span : glm::vec4(0);
}

}  // namespace

glm::vec4 AnimationTrack::sample(float time, bool cyclic, float clipLength) const {
    if (keys.empty()) return glm::vec4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    // The end checks above leave the time strictly inside the keys, so both i and i + 1 exist.
    const size_t i = size_t(after - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    if (interpolation == Interpolation::Step) return a.value;
    const float span = b.time - a.time;
    const float s = span > 1e-6f ? (time - a.time) / span : 1.0f;
    if (interpolation == Interpolation::Linear) return glm::mix(a.value, b.value, s);
    // Seamless only when the keys close the loop.
    const bool wraps = cyclic && keys.size() > 2 && keys.front().time <= 1e-5f &&
                       std::abs(keys.back().time - clipLength) <= 1e-4f;
    // Slopes are per unit of time, but s runs from 0 to 1, hence the factor span.
    const glm::vec4 ma = slopeAt(keys, i, wraps, clipLength) * span;
    const glm::vec4 mb = slopeAt(keys, i + 1, wraps, clipLength) * span;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * ma + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * mb;
}

float AnimationClip::clipTime(double normalizedTime) const {
    if (loop) {
        // Using floor wraps negative positions forwards too: -0.25 becomes 0.75, and exactly 1
        // becomes 0.
        const double wrapped = normalizedTime - std::floor(normalizedTime);
        return float(wrapped) * length;
    }
    return float(std::clamp(normalizedTime, 0.0, 1.0)) * length;
}

}  // namespace bw
