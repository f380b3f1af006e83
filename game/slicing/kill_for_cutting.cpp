#include "game/slicing/kill_for_cutting.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/base/frame_trace.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/ghost.h"
#include "game/slicing/bake_mesh.h"

namespace bw {

void killForCutting(SceneObject& target, BakeMesh& bake, bool dropWeaponForGood) {
    TraceScope trace("bake");
    World& world = target.world();
    if (auto* enemy = target.getComponentInParent<EnemyController>())
        enemy->updateEnemyState(EnemyState::Dead);
    if (auto* bullet = target.getComponentInParent<Ghost>()) world.remove(bullet);
    if (auto* agent = target.getComponentInParent<NavMeshAgent>()) world.remove(agent);

    SceneObject* bakeParent = bake.object().parentObject();
    EnemyWeapon* weapon = bakeParent ? bakeParent->getComponentInChildren<EnemyWeapon>() : nullptr;
    if (weapon && !dropWeaponForGood) weapon->dropToFloor();
    bake.bakeBody();
    if (weapon && dropWeaponForGood) world.remove(weapon);
}

}  // namespace bw
