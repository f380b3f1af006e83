#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace bw {

enum class HapticKind { Selection, Success, Failure, Soft, Medium, Heavy };

const char* hapticName(HapticKind kind);

// One pulse as a device plays it.
struct HapticPulse {
    HapticKind kind = HapticKind::Soft;
    float strength = 1;  // share of the motor's full force [0, 1]
    float seconds = 0;   // how long the motor runs [>= 0]
};

// What each kind feels like at full strength: a tick for a selection, a long buzz for a failure.
HapticPulse hapticPulseOf(HapticKind kind);

// Device vibration. `scale` is the player's strength setting, applied to the kind's own strength;
// a pulse scaled to nothing is not played.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void pulse(HapticKind kind, float scale = 1) = 0;  // scale [0, 1]
};

// Vibrates nothing and keeps the pulses it was asked for: the latest kMaxKeptPulses, so a long
// headless session does not grow. For headless runs, tests and machines without a motor.
class RecordingHaptics : public Haptics {
public:
    static constexpr size_t kMaxKeptPulses = 256;

    void pulse(HapticKind kind, float scale = 1) override;
    // The kept pulses, oldest first.
    const std::deque<HapticPulse>& played() const { return played_; }
    std::vector<HapticKind> pulses() const;
    void clear() { played_.clear(); }

private:
    std::deque<HapticPulse> played_;
};

}  // namespace bw
