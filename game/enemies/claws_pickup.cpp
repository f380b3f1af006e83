/*
 * Turns on GameManager's isTripleSlice flag in the switchOnRule override; without a GameManager
 * the call has no effect.
 */
#include "game/enemies/claws_pickup.h"

#include "engine/scene/type_builder.h"
#include "game/core/game_manager.h"

namespace bw {

void ClawsPickup::switchOnRule() {
    if (GameManager::instance) GameManager::instance->isTripleSlice = true;
}

BW_REFLECT(ClawsPickup) {
    type.base<PowerUpPickup>();
}

}  // namespace bw
