/*
 * Cuts a trapped body into slabs or layers, once per body. startDicing lists the body and runs
 * dice on the scene's dicer; dice first checks the player's state, and outside a slicing phase it
 * sends the ninja warping to the body's group. It then damages the armour, pushes the body and
 * prepares its mesh, in that order, before it starts the timed cuts on the slice resolver. The
 * cuts aim at the body's parent object, whose position places every plane.
 */
#include "game/slicing/trap_dicer.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/plane.h"
#include "engine/slice/sliceable.h"
#include "engine/time/random.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/unpaused_wait.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/shield_effect.h"
#include "game/player/attack_controller.h"
#include "game/player/player_anim.h"
#include "game/player/route_walker.h"
#include "game/slicing/bake_mesh.h"
#include "game/slicing/kill_for_cutting.h"
#include "game/slicing/slice_resolver.h"

namespace bw {

BW_REFLECT(TrapDicer) {}

namespace {

constexpr int kDiceCuts = 6;
constexpr float kDiceInterval = 0.1f;  // seconds of real time

// Waits until the ninja slices, then frees every body below `par` again.
Sequence releaseConstraints(Ref<AttackController> attackController, Ref<SceneObject> par) {
    // A missing controller counts as not slicing yet, so the wait goes on until the parent object
    // is gone.
    while (!attackController || attackController->state != PlayerState::Slicing) {
        if (!par) co_return;
        co_await nextFrame();
    }
    if (!par) co_return;
    for (Rigidbody* body : par->getComponentsInChildren<Rigidbody>()) {
        // Sets fixed values for every rigidbody below the parent; what they had before is not
        // remembered.
        body->drag = 1;
        body->constraints = RigidbodyConstraints::None;
    }
}

// Steps the ninja into a forced warp at the dicing's group; false when the dicing must end.
bool warpTowards(AttackController& attackController, Sliceable& sample, EnemyGroup* group) {
    // Leaves before any speed is changed, so a quick warp under way keeps its pace.
    if (attackController.isQuickWarping) return false;
    RouteWalker* route = attackController.routeWalker.get();
    if (route) route->boostWarpSpeed(1.4f);
    if (attackController.playerAnim && attackController.playerAnim->pulse)
        attackController.playerAnim->pulse->speed = 1.4f;
    // True only with a non-null group, so markTrapDiced below needs no check of its own. For
    // another group the warp is still sped up, but the body is not diced.
    const bool current = route && group && route->enemyGroup == group;
    if (current && GameManager::instance && GameManager::instance->state() == GameState::GamePlay)
        attackController.initialiseWarp(&sample.object(), nullptr, true);
    attackController.hurryWarp(0.8f);
    if (!current) return false;
    group->markTrapDiced();
    return true;
}

}  // namespace

void TrapDicer::awake() {
    instance = this;
    attackController = object().world().findComponent<AttackController>(true);
}

void TrapDicer::startDicing(Sliceable* sample, bool vertical) {
    if (!instance || !sample) return;
    std::vector<Ref<Sliceable>>& started = instance->started_;
    // Drops bodies that no longer exist, so the list does not grow over the level.
    std::erase_if(started, [](const Ref<Sliceable>& s) { return !s; });
    if (std::find(started.begin(), started.end(), Ref<Sliceable>(sample)) != started.end()) return;
    // The body stays listed even when dice ends early, so a later call for the same body does
    // nothing.
    started.push_back(sample);
    instance->startSequence(instance->dice(sample, vertical));
}

Sliceable* TrapDicer::diceableBody(Collider& collider) {
    // The sliceable may sit above the collider, but the shield effect is looked for only on the
    // sliceable's direct parent.
    auto* body = collider.object().getComponentInParent<Sliceable>();
    if (!body) return nullptr;
    SceneObject* parent = body->object().parentObject();
    return parent && parent->getComponent<ShieldEffect>() ? body : nullptr;
}

Sequence TrapDicer::dice(Ref<Sliceable> sample, bool vertical) {
    if (!sample || !attackController) co_return;
    Ref<SceneObject> par = sample->object().parentObject();
    Ref<Rigidbody> body = sample->object().getComponent<Rigidbody>();
    // This raw pointer, like armour and bake below, is used only before the first wait. Across the
    // waits only references are kept, and they are checked again.
    EnemyGroup* group = sample->object().getComponentInParent<EnemyGroup>();

    switch (attackController->state) {
        case PlayerState::Warping:
            co_return;
        case PlayerState::Slicing:
            // During slicing only the group under attack may be diced; bodies of other groups, or
            // of none, are left alone.
            if (!group || attackController->attackedGroup != group) co_return;
            sample->cutForceMultiplier = 10;
            break;
        default:
            if (!warpTowards(*attackController, *sample, group)) co_return;
            if (body) {
                // Held in x and z but free in y, the body can still fall while the ninja is on the
                // way. releaseConstraints undoes this once slicing begins.
                body->drag = 10;
                body->constraints =
                    RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
                startSequence(releaseConstraints(attackController, par));
            }
            break;
    }

    EnemyArmour* armour = sample->object().getComponent<EnemyArmour>();
    if (!armour) co_return;
    armour->takeDamage(50000, attackController->state == PlayerState::Slicing);

    if (body) {
        Random& random = engine().random();
        const glm::vec3 push(random.range(-1, 1), random.range(-1, 1), 1000 * random.range(-1, 1));
        body->addForce(push, ForceMode::Impulse);
    }

    BakeMesh* bake = sample->object().getComponentInChildren<BakeMesh>();
    if (!bake) bake = sample->object().getComponentInParent<BakeMesh>();
    // Done before the first cut, and skipped for a body whose mesh is already baked.
    if (bake && !bake->isBaked) killForCutting(sample->object(), *bake, true);

    for (int i = 0; i < kDiceCuts; ++i) {
        // Looked up on every pass because the resolver is removed when the level ends; the
        // remaining cuts are then dropped, as they are when the parent is gone.
        SliceResolver* resolver = object().world().findComponent<SliceResolver>();
        if (!resolver || !par) co_return;
        const Transform& p = par->transform();
        Plane plane;
        if (vertical) {
            const glm::vec3 right = p.right();
            // The planes step from one side to the other along the parent's right axis: 2, 1.5, 1,
            // 0.5, 0 and -0.5 from its position. The parent is read anew each pass, so the planes
            // follow it if it moves.
            plane = Plane::fromPointNormal(p.position() + right * 2.0f - right * 0.5f * float(i),
                                           right);
        } else {
            // Layers go upwards from the parent's position, at heights 0, 0.8, 1.6, 2.4, 3.2 and
            // 4.
            plane = Plane::fromPointNormal(p.position() + glm::vec3(0, 0.8f * float(i), 0),
                                           glm::vec3(0, 1, 0));
        }
        // The attempt is started and not awaited, so a slow cut does not delay the next. Cross
        // cuts are off, so no attempt cuts its halves again.
        resolver->startSequence(resolver->attemptSlice(par, plane, {.allowCrossCut = false}));
        co_await waitUnpausedRealSeconds(kDiceInterval);
    }
}

}  // namespace bw
