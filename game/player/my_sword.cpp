/*
 * Switches a sword's critical-strike object on or off, and does nothing when the scene gave it
 * none.
 */
#include "game/player/my_sword.h"

#include "engine/scene/type_builder.h"

namespace bw {

void MySword::EnableCriticalPart(bool status) {
    if (criticalParticle) criticalParticle->setActive(status);
}

BW_REFLECT(MySword) {
    type.field("criticalParticle", &MySword::criticalParticle)
        .operation("EnableCriticalPart", &MySword::EnableCriticalPart);
}

}  // namespace bw
