/*
 * Maps each kind of haptic to a name and to a fixed strength and duration, and records pulses
 * instead of playing them. The recorder scales the fixed strength by the caller's setting before
 * it stores the pulse.
 */
#include "engine/platform/services/haptics.h"

#include <algorithm>

namespace bw {

const char* hapticName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "selection";
        case HapticKind::Success:
            return "success";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::Soft:
            return "soft";
        case HapticKind::Medium:
            return "medium";
        case HapticKind::Heavy:
            return "heavy";
    }
    // Reached only by a value outside the enum.
    return "?";
}

HapticPulse hapticPulseOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {kind, 0.35f, 0.012f};
        case HapticKind::Soft:
            return {kind, 0.3f, 0.02f};
        case HapticKind::Medium:
            return {kind, 0.6f, 0.04f};
        case HapticKind::Heavy:
            return {kind, 1.0f, 0.06f};
        case HapticKind::Success:
            return {kind, 0.7f, 0.15f};
        case HapticKind::Failure:
            return {kind, 0.9f, 0.3f};
    }
    // Zero strength, so RecordingHaptics::pulse() drops an unknown kind.
    return {kind, 0, 0};
}

void RecordingHaptics::pulse(HapticKind kind, float scale) {
    HapticPulse p = hapticPulseOf(kind);
    // Medium at scale 0.5 is kept with strength 0.6 * 0.5 = 0.3; a scale of 2 counts as 1. The
    // duration is not scaled.
    p.strength *= std::clamp(scale, 0.0f, 1.0f);
    if (p.strength <= 0) return;
    // The oldest pulse makes room first, so the deque never exceeds the limit.
    if (played_.size() == kMaxKeptPulses) played_.pop_front();
    played_.push_back(p);
}

std::vector<HapticKind> RecordingHaptics::pulses() const {
    std::vector<HapticKind> kinds;
    kinds.reserve(played_.size());
    for (const HapticPulse& p : played_) kinds.push_back(p.kind);
    return kinds;
}

}  // namespace bw
