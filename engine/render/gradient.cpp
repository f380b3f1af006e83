/*
 * Samples values keyed along a timeline, colours and plain numbers through one shared template,
 * and registers the fields for scene data. The search neither sorts nor changes the keys; it walks
 * the whole list on each call.
 */
#include "engine/render/gradient.h"

#include <algorithm>

#include "engine/scene/type_builder.h"

namespace bw {

namespace {

// Keys may come from scene data in any order; the value at `t` is found on the sorted timeline.
template <class Key, class Value>
Value evaluateKeys(const std::vector<Key>& keys, float t, Value Key::*value, Value fallback) {
    if (keys.empty()) return fallback;
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        // Of keys sharing a time, the last listed wins here and the first listed below, so two
        // keys at 0.5 make a hard step.
        if (k.time <= t && (!before || k.time >= before->time)) before = &k;
        if (k.time >= t && (!after || k.time < after->time)) after = &k;
    }
    if (!before) return after->*value;
    // Past the last key, or exactly on a key, there is no span to divide by.
    if (!after || after->time <= before->time) return before->*value;
    // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
    const float f = (t - before->time) / (after->time - before->time);
    return glm::mix(before->*value, after->*value, f);
}

}  // namespace

glm::vec4 Gradient::evaluate(float t) const {
    return evaluateKeys(keys, t, &GradientKey::colour, glm::vec4(1));
}

float Curve::evaluate(float t) const {
    return evaluateKeys(keys, t, &CurveKey::value, 1.0f);
}

BW_REFLECT(GradientKey) {
    BW_FIELD(time);
    BW_FIELD(colour);
}
BW_REFLECT(Gradient) {
    BW_FIELD(keys);
}
BW_REFLECT(CurveKey) {
    BW_FIELD(time);
    BW_FIELD(value);
}
BW_REFLECT(Curve) {
    BW_FIELD(keys);
}

}  // namespace bw
