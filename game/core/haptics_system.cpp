#include "game/core/haptics_system.h"

#include "game/core/saved_keys.h"

namespace bw {

void hapticPulse(HapticKind kind) {
    if (!isOn(keys::vibration)) return;
    if (auto* system = engine().system<HapticsSystem>()) system->haptics().pulse(kind);
}

}  // namespace bw
