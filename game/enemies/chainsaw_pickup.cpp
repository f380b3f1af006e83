/*
 * Turns on GameManager's isChainsaw flag in the switchOnRule override, which does nothing when
 * there is no GameManager.
 */
#include "game/enemies/chainsaw_pickup.h"

#include "engine/scene/type_builder.h"
#include "game/core/game_manager.h"

namespace bw {

void ChainsawPickup::switchOnRule() {
    if (GameManager::instance) GameManager::instance->isChainsaw = true;
}

BW_REFLECT(ChainsawPickup) {
    type.base<PowerUpPickup>();
}

}  // namespace bw
