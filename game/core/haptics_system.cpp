/*
 * Sends a pulse only if the vibration switch is on, the strength is above zero and a HapticsSystem
 * is installed.
 */
#include "game/core/haptics_system.h"

#include "game/core/player_settings.h"
#include "game/core/saved_keys.h"

namespace bw {

void hapticPulse(HapticKind kind) {
    if (!isOn(keys::vibration)) return;
    const float scale = hapticScale();
    if (scale <= 0) return;
    if (auto* system = engine().system<HapticsSystem>()) system->haptics().pulse(kind, scale);
}

}  // namespace bw
