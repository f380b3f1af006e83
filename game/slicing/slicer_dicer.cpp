/*
 * Runs the trap dicing as one sequence on the scene's dicer: it checks the ninja's state, damages
 * the armour, bakes the body and then sends six plane cuts to the DragDetector. A warping ninja
 * ends it at once, a slicing one must be busy with the same group, and in other states the ninja
 * is first sent towards the body. The cuts aim at the sample's parent and stop once that parent is
 * gone.
 */
#include "game/slicing/slicer_dicer.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/plane.h"
#include "engine/slice/sliceable.h"
#include "engine/time/random.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/helper_methods.h"
#include "game/enemies/enemy_armor.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/player_anim.h"
#include "game/player/player_nav_mesh.h"
#include "game/slicing/bake_mesh.h"
#include "game/slicing/drag_detector.h"
#include "game/slicing/kill_for_cutting.h"

namespace bw {

BW_REFLECT(SlicerDicer) {}

namespace {

constexpr int kDiceCuts = 6;
constexpr float kDiceInterval = 0.1f;

// Waits until the ninja slices, then frees every body below `par` again.
Sequence releaseConstraints(Ref<AttackController> ac, Ref<SceneObject> par) {
    // A missing controller counts as not slicing, so the wait then lasts until `par` is gone.
    while (!ac || ac->MyState != PlayerState::SLICING) {
        if (!par) co_return;
        co_await nextFrame();
    }
    if (!par) co_return;
    for (Rigidbody* rb : par->getComponentsInChildren<Rigidbody>()) {
        rb->drag = 1;
        rb->constraints = RigidbodyConstraints::None;
    }
}

// Steps the ninja into a forced warp at the dicing's group; false when the dicing must end.
bool warpTowards(AttackController& ac, Sliceable& sample, EnemyGroup* group) {
    if (ac.isQuickWarping) return false;
    PlayerNavMesh* route = ac.playerNavMesh.get();
    if (route) route->lastNonZeroSpeed *= 1.4f;
    if (ac.playerAnim && ac.playerAnim->anim) ac.playerAnim->anim->speed = 1.4f;
    // `current` includes the check that the group exists, so a true result also lets the code
    // below use `group` directly. Outside GamePlay no warp starts, but the dicing may still go on.
    const bool current = route && group && route->eg == group;
    if (current && GameManager::Instance && GameManager::Instance->State == GameState::GamePlay)
        ac.InitialiseWarp(&sample.object(), nullptr, {}, true);
    ac.warpDuration *= 0.8f;
    if (!current) return false;
    group->explosionAffected = true;
    return true;
}

}  // namespace

void SlicerDicer::awake() {
    Instance = this;
    ac = object().world().findComponent<AttackController>(true);
}

void SlicerDicer::SliceAndDiceMe(Sliceable* sample, bool vertical) {
    if (Instance && sample) Instance->startSequence(Instance->SliceAndDice(sample, vertical));
}

Sequence SlicerDicer::SliceAndDice(Ref<Sliceable> sample, bool vertical) {
    if (!sample || !ac) co_return;
    // The parent is kept as a Ref because it is used again after waits, during which it can be
    // removed.
    Ref<SceneObject> par = sample->object().parentObject();
    Ref<Rigidbody> rb = sample->object().getComponent<Rigidbody>();
    EnemyGroup* group = sample->object().getComponentInParent<EnemyGroup>();

    switch (ac->MyState) {
        case PlayerState::WARPING:
            co_return;
        case PlayerState::SLICING:
            if (!group || ac->myCurrentGroup != group) co_return;
            sample->cutForceMultiplier = 10;
            break;
        default:
            if (!warpTowards(*ac, *sample, group)) co_return;
            // The body is held in x and z with high drag until the ninja slices, so it cannot
            // drift sideways from where the warp is heading. The release runs as its own sequence
            // and does not hold up the cuts.
            if (rb) {
                rb->drag = 10;
                rb->constraints =
                    RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
                startSequence(releaseConstraints(ac, par));
            }
            break;
    }

    EnemyArmor* armour = sample->object().getComponent<EnemyArmor>();
    if (!armour) co_return;
    // The state is read afresh here, since the warp started above may have changed it.
    armour->TakeDamage(50000, ac->MyState == PlayerState::SLICING);

    if (rb) {
        Random& random = engine().random();
        // The push is mainly along z, where it can reach 1000 while x and y stay within 1.
        const glm::vec3 push(random.range(-1, 1), random.range(-1, 1), 1000 * random.range(-1, 1));
        rb->addForce(push, ForceMode::Impulse);
    }

    // The bake is looked for below the sample first, then above it. One that is already baked is
    // left alone, so the enemy is not put through the kill steps twice.
    BakeMesh* bake = sample->object().getComponentInChildren<BakeMesh>();
    if (!bake) bake = sample->object().getComponentInParent<BakeMesh>();
    if (bake && !bake->isBaked) killForCutting(sample->object(), *bake, true);

    for (int i = 0; i < kDiceCuts; ++i) {
        // Both the resolver and the parent are checked on each round, because either can vanish
        // during the wait between cuts.
        DragDetector* resolver = object().world().findComponent<DragDetector>();
        if (!resolver || !par) co_return;
        const Transform& p = par->transform();
        Plane plane;
        if (vertical) {
            const glm::vec3 right = p.right();
            // The planes move from right to left in steps of 0.5: offsets 2, 1.5, 1, 0.5, 0 and
            // -0.5 along the parent's right axis.
            plane = Plane::fromPointNormal(p.position() + right * 2.0f - right * 0.5f * float(i),
                                           right);
        } else {
            // Layers rise from the parent's position in steps of 0.8 along world up, from 0 to 4.
            plane = Plane::fromPointNormal(p.position() + glm::vec3(0, 0.8f * float(i), 0),
                                           glm::vec3(0, 1, 0));
        }
        // The cut is started without being awaited, so the next one follows after the interval
        // even if this one is still running.
        resolver->startSequence(
            resolver->SliceSequenceAttempt(false, par, plane, false, false, false, false, false));
        co_await HelperMethods::IndependedTimeScaleWait(kDiceInterval);
    }
}

}  // namespace bw
