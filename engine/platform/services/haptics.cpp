/*
 * Gives haptic kinds printable names and keeps requested pulses in call order until cleared.
 */
#include "engine/platform/services/haptics.h"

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
    // Reached only by a value cast from outside the enum, as each named kind returns above.
    return "?";
}

void RecordingHaptics::pulse(HapticKind kind) {
    pulses_.push_back(kind);
}

}  // namespace bw
