/*
 * Checks the layer of the collider in the collision against noticedLayers and invokes touched on a
 * match; both are reflected fields, and contacts on other layers are ignored.
 */
#include "game/enemies/collision_relay.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(CollisionRelay) {
    BW_FIELD(touched);
    BW_FIELD(noticedLayers);
}

void CollisionRelay::onCollisionEnter(const Collision& collision) {
    if (noticedLayers.contains(collision.collider->object().layer())) touched.invoke();
}

}  // namespace bw
