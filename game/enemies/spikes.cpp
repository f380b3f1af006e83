#include "game/enemies/spikes.h"

#include "engine/physics/collider.h"
#include "engine/platform/base/log.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/enemies/projectile.h"
#include "game/slicing/trap_dicer.h"

namespace bw {

BW_REFLECT(Spikes) {
    BW_FIELD(vertical);
}

void Spikes::onTriggerEnter(Collider& other) {
    Log::debug("COL: " + other.object().name);
    if (Sliceable* body = TrapDicer::diceableBody(other)) TrapDicer::startDicing(body, vertical);
    if (auto* projectile = other.object().getComponentInParent<Projectile>();
        projectile && projectile->active)
        object().world().remove(&projectile->object());
}

}  // namespace bw
