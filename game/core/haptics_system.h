#pragma once

#include <memory>

#include "engine/platform/services/haptics.h"
#include "engine/scene/engine.h"

namespace bw {

// Gives the game the device's haptics through the engine; without a device, the recording
// stand-in.
class HapticsSystem : public EngineSystem {
public:
    explicit HapticsSystem(std::unique_ptr<Haptics> haptics = nullptr)
        : haptics_(haptics ? std::move(haptics) : std::make_unique<RecordingHaptics>()) {}

    Haptics& haptics() { return *haptics_; }

private:
    std::unique_ptr<Haptics> haptics_;
};

// A pulse of `kind`, sent only while the "vibration" setting is 1, at the strength the haptics
// setting gives.
void hapticPulse(HapticKind kind);

}  // namespace bw
