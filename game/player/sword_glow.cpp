/*
 * Switches the sword's critical-strike particle object on or off, doing nothing when none is
 * assigned.
 */
#include "game/player/sword_glow.h"

#include "engine/scene/type_builder.h"

namespace bw {

void SwordGlow::showCriticalGlow(bool status) {
    if (criticalParticle) criticalParticle->setActive(status);
}

BW_REFLECT(SwordGlow) {
    BW_FIELD(criticalParticle);
    BW_OPERATION(showCriticalGlow);
}

}  // namespace bw
