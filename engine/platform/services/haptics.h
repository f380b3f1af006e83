#pragma once

#include <vector>

namespace bw {

enum class HapticKind { Selection, Success, Failure, Soft, Medium, Heavy };

const char* hapticName(HapticKind kind);

// Device vibration. The desktop build keeps the pulses it was asked for (tests read them); a phone
// build maps each kind to the device's pulse.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void pulse(HapticKind kind) = 0;
};

class RecordingHaptics : public Haptics {
public:
    void pulse(HapticKind kind) override;
    const std::vector<HapticKind>& pulses() const { return pulses_; }
    void clear() { pulses_.clear(); }

private:
    std::vector<HapticKind> pulses_;
};

}  // namespace bw
