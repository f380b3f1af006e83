/*
 * Collects the enemies, ghosts and projectiles under one stop of the route and switches them
 * together. awake fills the lists and applies the custom speed, start counts the projectiles, and
 * setNext then wakes or leaves the members as the route reaches or passes the stop. In a NON_STOP
 * group the count of cut projectiles, not the enemies, decides when the route moves on.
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
#include "game/enemies/enemy_controller.h"
#include "game/enemies/fleeing_hostage.h"
#include "game/enemies/ghost.h"
#include "game/enemies/hostage.h"
#include "game/enemies/projectile.h"
#include "game/player/camera_controller.h"
#include "game/player/route_walker.h"
#include "game/ui/level_banners.h"

namespace bw {

namespace {

constexpr int kTauntCount = 4;

}  // namespace

void EnemyGroup::awake() {
    if (isBoss) object().addComponent<LevelBossShowcase>();
    // The lists are filled once, so an enemy added under the group later is not woken by setNext.
    for (EnemyController* enemyController : object().getComponentsInChildren<EnemyController>(true))
        enemies.push_back(enemyController);
    for (Ghost* b : object().getComponentsInChildren<Ghost>(true)) ghosts.push_back(b);
    if (customMoveSpeed == -1) return;
    if (behaviour == EnemyGroupBehaviour::Chaser)
        for (NavMeshAgent* agent : object().getComponentsInChildren<NavMeshAgent>(true))
            agent->speed = customMoveSpeed;
    if (behaviour == EnemyGroupBehaviour::NonStop)
        for (Projectile* p : object().getComponentsInChildren<Projectile>(true))
            p->setSpeed(customMoveSpeed);
}

void EnemyGroup::start() {
    // Counts projectiles still held by enemies as well as loose ones.
    projectilesLeft = int(object().getComponentsInChildren<Projectile>(true).size());
    // The whole group taunts alike; throwers throw instead, and captives do not taunt.
    const int taunt = engine().random().range(0, kTauntCount);
    for (Animator* pulse : object().getComponentsInChildren<Animator>(true)) {
        // Traps play clips of their own and have no taunts.
        if (pulse->controllerName.empty()) continue;
        if (pulse->object().getComponent<Hostage>() ||
            pulse->object().getComponent<FleeingHostage>())
            continue;
        const EnemyController* enemyController =
            pulse->object().getComponentInParent<EnemyController>();
        if (!enemyController || !enemyController->thrower) pulse->setInteger("taunt", taunt);
    }
    if (jumpScare) showEnemies(false);
}

void EnemyGroup::showEnemies(bool status) {
    // The children are copied first: the effect may be spawned below this object.
    const std::vector<Transform*> children = transform().children();
    for (Transform* child : children) {
        child->object().setActive(status);
        if (status)
            engine().instantiate("surpriseAppear", child->position(), glm::quat(1, 0, 0, 0));
    }
}

// Acts only on a change, so repeating the same state neither replays the banner nor wakes anything
// twice.
void EnemyGroup::setNext(bool state) {
    if (state == isNext) return;
    isNext = state;
    const bool holdsHostage = object().getComponentInChildren<Hostage>(true) ||
                              object().getComponentInChildren<FleeingHostage>(true);
    if (state && holdsHostage && LevelBanners::instance)
        LevelBanners::instance->startSequence(LevelBanners::instance->showHostageAppeared());
    // The state is set before onGroupBecameNext because throwLoop ends at once when isActive is
    // false, and Chase and Idle raise it. Idle is applied when the group is left as well; for the
    // other behaviours this loop leaves isActive as it is.
    for (const Ref<EnemyController>& enemyController : enemies) {
        if (!enemyController) continue;
        if (behaviour == EnemyGroupBehaviour::Chaser && state)
            enemyController->updateEnemyState(EnemyState::Chase);
        if (behaviour == EnemyGroupBehaviour::Idle)
            enemyController->updateEnemyState(EnemyState::Idle);
        // The state change above may have ended the enemy.
        if (enemyController) enemyController->onGroupBecameNext();
    }
    for (const Ref<Ghost>& b : ghosts)
        if (b) b->setHunting(state);
    for (Projectile* p : object().getComponentsInChildren<Projectile>(true)) {
        // A projectile still under an enemy is left alone, since throwBomb launches it; one
        // already thrown sits under the group and is stopped here when the group is left.
        if (p->object().getComponentInParent<EnemyController>()) continue;
        if (state)
            p->launch();
        else
            p->stop();
    }
}

// In a NON_STOP group with 3 left, a cut of 2 leaves 1 and nothing more happens; another cut of 2
// gives -1, which counts as none left, so the route advances.
void EnemyGroup::onProjectilesCut(int counter) {
    projectilesLeft -= counter;
    if (projectilesLeft > 0 || behaviour != EnemyGroupBehaviour::NonStop) return;
    if (RouteWalker::instance) RouteWalker::instance->advanceRoute(this);
    if (auto* cameraController = object().world().findComponent<CameraController>())
        cameraController->switchToWalkingCam();
}

BW_REFLECT(EnemyGroup) {
    BW_FIELD(index);
    BW_FIELD(behaviour);
    BW_FIELD(isBoss);
    BW_FIELD(enemiesStandStill);
    BW_FIELD(jumpScare);
    BW_FIELD(customMoveSpeed);
    BW_OPERATION(onProjectilesCut);
}

}  // namespace bw
