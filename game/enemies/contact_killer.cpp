/*
 * Deals 1000 points of damage to the shared PlayerHealth when a collider on the ninja's layer
 * starts touching this body; other layers are ignored, and without a PlayerHealth nothing happens.
 */
#include "game/enemies/contact_killer.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "game/core/layers.h"
#include "game/player/player_health.h"

namespace bw {

BW_REFLECT(ContactKiller) {}

void ContactKiller::onCollisionEnter(const Collision& collision) {
    if (collision.collider->object().layer() != layers::kNinja) return;
    if (PlayerHealth::instance) PlayerHealth::instance->takeDamage(kDamage);
}

}  // namespace bw
