#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"

namespace bw {

// Calls `act` on every body physics moves (the cut pieces) below the route's current group, only
// while `ninja` slices; a missing ninja or group does nothing.
template <class F>
void forEachLoosePieceWhileSlicing(const AttackController* ninja, F&& act) {
    if (!ninja || ninja->state != PlayerState::Slicing || !RouteWalker::instance) return;
    const EnemyGroup* group = RouteWalker::instance->enemyGroup.get();
    if (!group) return;
    for (Rigidbody* body : group->object().getComponentsInChildren<Rigidbody>())
        if (!body->isKinematic) act(*body);
}

}  // namespace bw
