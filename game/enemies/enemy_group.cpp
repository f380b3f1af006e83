/*
 * Collects the enemies and bullets below a group once and switches them together when the route
 * reaches or leaves it. ConfigureImNext sends the change to each of them and to loose projectiles.
 * Cut projectiles are reported to CheckIfProjectilesDead, which counts down the total taken in
 * start(). When a NON_STOP group has none left, it reports itself to PlayerNavMesh and the camera
 * returns to the walking view.
 */
#include "game/enemies/enemy_group.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/bosses/level_boss_showcase.h"
#include "game/enemies/bullet.h"
#include "game/enemies/easy_projectile.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/hostage.h"
#include "game/enemies/hostage_situation.h"
#include "game/player/camera_controller.h"
#include "game/player/player_nav_mesh.h"
#include "game/ui/clarity_showcases_ui.h"

namespace bw {

namespace {

constexpr int kTauntCount = 4;

}  // namespace

// The lists are filled only here, so enemies or bullets added later are not woken by
// ConfigureImNext.
void EnemyGroup::awake() {
    if (isBoss) object().addComponent<LevelBossShowcase>();
    for (EnemyController* ec : object().getComponentsInChildren<EnemyController>(true))
        ecs.push_back(ec);
    for (Bullet* b : object().getComponentsInChildren<Bullet>(true)) bullets.push_back(b);
    // -1 means the children keep their own speeds. Any other value is used only by CHASER groups,
    // for their agents, and NON_STOP groups, for their projectiles.
    if (customMoveSpeed == -1) return;
    if (egState == EnemyGroupStates::CHASER)
        for (NavMeshAgent* agent : object().getComponentsInChildren<NavMeshAgent>(true))
            agent->speed = customMoveSpeed;
    if (egState == EnemyGroupStates::NON_STOP)
        for (EasyProjectile* p : object().getComponentsInChildren<EasyProjectile>(true))
            p->bulletSpeed = customMoveSpeed;
}

void EnemyGroup::start() {
    numOfProjectiles = int(object().getComponentsInChildren<EasyProjectile>(true).size());
    // The whole group taunts alike; throwers throw instead.
    const int taunt = engine().random().range(0, kTauntCount);
    for (Animator* anim : object().getComponentsInChildren<Animator>(true)) {
        const EnemyController* ec = anim->object().getComponentInParent<EnemyController>();
        if (!ec || !ec->thrower) anim->setInteger("taunt", taunt);
    }
    // Hiding comes last, after the projectiles are counted and the animators set up.
    if (jumpScare) EnableAllEnemies(false);
}

void EnemyGroup::EnableAllEnemies(bool status) {
    // The children are copied first: the effect may be spawned below this object.
    const std::vector<Transform*> children = transform().children();
    for (Transform* child : children) {
        child->object().setActive(status);
        if (status)
            engine().instantiate("surpriseAppear", child->position(), glm::quat(1, 0, 0, 0));
    }
}

// Acts only on a change, so a repeated call does not show the hostage banner or start the attacks
// twice. imNext begins false, so a first call with false does nothing.
void EnemyGroup::ConfigureImNext(bool state) {
    if (state == imNext) return;
    imNext = state;
    const bool holdsHostage = object().getComponentInChildren<Hostage>(true) ||
                              object().getComponentInChildren<HostageSituation>(true);
    if (state && holdsHostage && ClarityShowcasesUI::Instance)
        ClarityShowcasesUI::Instance->startSequence(
            ClarityShowcasesUI::Instance->HostageUpcomingCo());
    // CHASER enemies change state only on arrival, and leaving does not stop them. IDLE ones are
    // set to IDLE both ways, and the other group kinds get no state change here.
    for (const Ref<EnemyController>& ec : ecs) {
        if (!ec) continue;
        if (egState == EnemyGroupStates::CHASER && state) ec->UpdateEnemyState(EnemyState::CHASE);
        if (egState == EnemyGroupStates::IDLE) ec->UpdateEnemyState(EnemyState::IDLE);
        // The state change above may have ended the enemy.
        if (ec) ec->ImNextCallback();
    }
    for (const Ref<Bullet>& b : bullets) {
        if (!b) continue;
        // Set before AttackLoop is called, so the loop starts with the new value.
        b->active = state;
        b->AttackLoop();
    }
    // Projectiles under an enemy are left alone, since ThrowBomb activates those when they are
    // released.
    for (EasyProjectile* p : object().getComponentsInChildren<EasyProjectile>(true))
        if (!p->object().getComponentInParent<EnemyController>()) p->active = state;
}

// With three projectiles, a cut of 2 leaves 1 and nothing happens; a cut of 1 more leaves 0 and
// the group is passed. Other kinds of group keep the count but stop at the check.
void EnemyGroup::CheckIfProjectilesDead(int counter) {
    numOfProjectiles -= counter;
    if (numOfProjectiles > 0 || egState != EnemyGroupStates::NON_STOP) return;
    if (PlayerNavMesh::Instance) PlayerNavMesh::Instance->IncrementEnemyGroup(this);
    if (auto* cc = object().world().findComponent<CameraController>()) cc->SwitchToWalkingCam(true);
}

BW_REFLECT(EnemyGroup) {
    type.field("index", &EnemyGroup::index)
        .field("egState", &EnemyGroup::egState)
        .field("isBoss", &EnemyGroup::isBoss)
        .field("pingPong", &EnemyGroup::pingPong)
        .field("jumpScare", &EnemyGroup::jumpScare)
        .field("customMoveSpeed", &EnemyGroup::customMoveSpeed)
        .operation("CheckIfProjectilesDead", &EnemyGroup::CheckIfProjectilesDead);
}

}  // namespace bw
