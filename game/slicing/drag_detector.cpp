/*
 * Turns a finger stroke on the screen into cuts on the targets it crosses. TryShurikens and
 * WalkingModeSlice collect the targets and start SlicingModeSlice, which fixes a cutting plane for
 * each target, waits for the warp if there is one, plays the effects and then starts a
 * SliceSequenceAttempt per target. That last sequence deals with armour, projectiles and hostages
 * and does the cutting. functionBlocker holds the cut of a warp back until it is cleared, and
 * since targets can vanish during a wait they are held as Refs and checked again.
 */
#include "game/slicing/drag_detector.h"

#include <algorithm>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/base/frame_trace.h"
#include "engine/platform/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/haptic_pulse.h"
#include "game/core/helper_methods.h"
#include "game/core/saved_keys.h"
#include "game/enemies/bullet.h"
#include "game/enemies/easy_projectile.h"
#include "game/enemies/enemy_armor.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/hostage.h"
#include "game/enemies/hostage_situation.h"
#include "game/enemies/interactible.h"
#include "game/player/attack_controller.h"
#include "game/player/audio_sword.h"
#include "game/player/player_anim.h"
#include "game/player/player_nav_mesh.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/slicing/bake_mesh.h"
#include "game/slicing/between_lines.h"
#include "game/slicing/cash_and_txt_pool.h"
#include "game/slicing/draw_line.h"
#include "game/slicing/kill_for_cutting.h"
#include "game/ui/new_in_game.h"
#include "game/ui/newest_star_ui.h"

namespace bw {

BW_REFLECT(DragDetector) {
    type.field("functionBlocker", &DragDetector::functionBlocker)
        .field("splashParticle", &DragDetector::splashParticle)
        .field("sliceParticle", &DragDetector::sliceParticle);
}

namespace {

using Targets = std::vector<Ref<SceneObject>>;

// Seconds after the warp's flight that a moving target keeps moving before the ninja cuts.
constexpr float kArrivalLead = 1.12f;

// The helper's camera comes first; the main camera stands in when there is no helper or it has
// none.
Camera* mainCamera() {
    if (HelperMethods::Instance && HelperMethods::Instance->GetCamera())
        return HelperMethods::Instance->GetCamera();
    return Camera::main();
}

// The targets whose parent is a projectile, in order. False, with nothing kept, when a target has
// no parent at all: the whole segment is abandoned.
bool projectileFilter(const Targets& targets, Targets& projectiles) {
    for (const Ref<SceneObject>& t : targets) {
        if (!t) continue;
        SceneObject* parent = t->parentObject();
        if (!parent) {
            Log::info("Early tryshuiken exit");
            projectiles.clear();
            return false;
        }
        if (parent->getComponent<EasyProjectile>()) projectiles.push_back(t);
    }
    return true;
}

// A BakeMesh found downwards from the target wins over one found upwards; null when there is
// neither.
BakeMesh* bakeOf(SceneObject& t) {
    if (BakeMesh* below = t.getComponentInChildren<BakeMesh>()) return below;
    return t.getComponentInParent<BakeMesh>();
}

bool armoured(const SceneObject& t) {
    return const_cast<SceneObject&>(t).getComponentInChildren<EnemyArmor>() != nullptr;
}

// The plane through the stroke and the view direction; a degenerate stroke gives a zero normal.
Plane strokePlane(const glm::vec3& s, const glm::vec3& e, const glm::vec3& viewForward) {
    // With s = (0, 2, 5), e = (1, 2, 5) and a view along +z, the normal is (0, -1, 0) and the
    // offset 2, which is the level plane y = 2.
    const glm::vec3 c = glm::cross(e - s, viewForward);
    const float length = glm::length(c);
    const glm::vec3 n = length < 0.00001f ? glm::vec3(0) : c / length;
    return Plane{n, -glm::dot(n, s)};
}

// The cross cut of a half: the first normal turned a quarter about the view axis, through the
// point of the first plane nearest to the half's middle.
Plane crossPlane(const Plane& first, const glm::vec3& viewForward, const glm::vec3& middle) {
    // A first normal of (0, -1, 0) seen along +z turns into (1, 0, 0), so a level cut is followed
    // by an upright one.
    const glm::vec3 n =
        glm::angleAxis(glm::radians(90.0f), glm::normalize(viewForward)) * first.normal;
    const glm::vec3 onFirst = middle - first.signedDistance(middle) * first.normal;
    return Plane::fromPointNormal(onFirst, n);
}

SliceHalves tracedCut(Sliceable& sliceable, const Plane& plane) {
    TraceScope trace("slice");
    return sliceable.cut(plane);
}

// The effects are reused, so each particle system is restarted to play from its beginning.
void showCut(SceneObject* effect) {
    if (!effect) return;
    effect->setActive(true);
    for (ParticleSystem* ps : effect->getComponentsInChildren<ParticleSystem>()) ps->restart();
}

}  // namespace

void DragDetector::awake() {
    World& world = object().world();
    ac = world.findComponent<AttackController>(true);
    betweenLines = world.findComponent<BetweenLines>(true);
    playerNavMesh = world.findComponent<PlayerNavMesh>(true);
    audioSword = world.findComponent<AudioSword>(true);
    newInGame = world.findComponent<NewInGame>(true);
    cashAndTxtPool = world.findComponent<CashAndTxtPool>(true);
    playerAnim = world.findComponent<PlayerAnim>(true);
    drawLine = world.findComponent<DrawLine>(true);

    const glm::quat none(1, 0, 0, 0);
    // Without a template the loop does not run, and a failed copy ends it early. The pool can thus
    // hold fewer than kSplashPoolSize copies, so its users go by its real size.
    for (int i = 0; splashParticle && i < kSplashPoolSize; ++i) {
        SceneObject* copy = engine().instantiate(splashParticle.name, transform().position(), none);
        if (!copy) break;
        copy->setActive(false);
        splashParticles.push_back(copy);
    }
    if (sliceParticle) {
        mySliceParticlePoolObj =
            engine().instantiate(sliceParticle.name, transform().position(), none);
        if (mySliceParticlePoolObj) mySliceParticlePoolObj->setActive(false);
    }
}

void DragDetector::update() {
    const Time& time = engine().time();
    // Dividing by the time scale counts real time; a scale of 0 is left out, which holds the timer
    // and avoids a division by zero.
    if (vibrationTimer > -1 && time.timeScale() != 0)
        vibrationTimer -= time.deltaTime() / time.timeScale();
}

// Cuts only the projectiles on the stroke. The delay of 0.05 s lets the throw come before the cut
// and, being non-zero, also marks the targets for the projectile check of their group.
void DragDetector::TryShurikens(const glm::vec3& startPoint, const glm::vec3& endPoint) {
    if (!betweenLines || !ac) return;
    Targets targets;
    betweenLines->FindEnemiesInBetweenLine(startPoint, endPoint, targets);
    if (targets.empty()) return;
    Targets projectiles;
    if (!projectileFilter(targets, projectiles) || projectiles.empty()) return;
    ac->shurikenTargetObjectsPreset = projectiles;
    ac->ThrowShurikens(99, true);
    startSequence(SlicingModeSlice(false, startPoint, endPoint, false, 0.05f, projectiles));
}

void DragDetector::WalkingModeSlice(bool critSlice, const glm::vec3& startPoint,
                                    const glm::vec3& endPoint) {
    if (!betweenLines || !ac) return;
    Targets targets;
    betweenLines->FindEnemiesInBetweenLine(startPoint, endPoint, targets);
    if (targets.empty()) return;
    // The middle target stands for the whole stroke: index 2 of five targets, and also index 2 of
    // four.
    const int middle = int(targets.size()) / 2;
    Ref<SceneObject> m = targets[size_t(middle)];
    if (!m) return;
    // The point is a child of the middle target, so it moves along with it.
    SceneObject* targetPoint = ConfigureTargetObject(targets, middle);
    EnemyGroup* group = m->getComponentInParent<EnemyGroup>();

    Targets projectiles;
    if (!projectileFilter(targets, projectiles)) return;
    // Projectiles on the stroke are dealt with first, and the method then goes on, so one stroke
    // can both throw shurikens and warp.
    if (!projectiles.empty()) {
        ac->myCurrentGroup = group;
        ac->shurikenTargetObjectsPreset = projectiles;
        ac->ThrowShurikens(99, true);
        startSequence(SlicingModeSlice(critSlice, startPoint, endPoint, false, 0.05f, projectiles));
    }

    PlayerNavMesh* route = playerNavMesh.get();
    Sliceable* closest = route ? route->egClosestEnemy.get() : nullptr;
    if (closest) {
        const bool nonStop = route->eg && route->eg->egState == EnemyGroupStates::NON_STOP;
        const float distance =
            glm::distance(ac->transform().position(), closest->transform().position());
        // An enemy this near gets a quick warp in place of the full one, and the return means no
        // warp cut is started for the stroke.
        if (distance < kQuickWarpDistance && !nonStop) {
            ac->myTarget = m;
            ac->QuickWarp();
            if (audioSword) audioSword->PlayWarp(true);
            return;
        }
    }

    // The full warp needs the middle target to belong to a group, and one that is not NON_STOP.
    if (!group || group->egState == EnemyGroupStates::NON_STOP) return;
    ac->InitialiseWarp(m.get(), targetPoint, {}, false);
    startSequence(SlicingModeSlice(critSlice, startPoint, endPoint, true, 0, targets));
}

// Turns the two screen points of the stroke into world points s and e at the same distance along
// their view rays. distance is both input and output: 0 asks for the camera's distance to t,
// another value is used after allowing for the target's movement. Without a camera nothing is
// changed.
void DragDetector::ConfigRealWorldMousePos(const glm::vec3& startPoint, const glm::vec3& endPoint,
                                           SceneObject& t, glm::vec3& s, glm::vec3& e,
                                           float& distance, Ray& ray) {
    Camera* camera = mainCamera();
    if (!camera) return;
    if (distance != 0) {
        // The target is taken to come closer during the lead: at distance 20, speed 4 and a
        // warpDuration of 0.38 the lead is 1.5 s, which leaves 20 - 6 = 14.
        const float lead = (ac ? ac->warpDuration : 0) + kArrivalLead;
        if (auto* agent = t.getComponentInParent<NavMeshAgent>()) distance -= agent->speed * lead;
        if (auto* bullet = t.getComponentInParent<Bullet>()) distance -= bullet->bulletSpeed * lead;
    }
    if (distance == 0)
        distance = glm::distance(camera->transform().position(), t.transform().position());
    ray = camera->screenPointToRay(glm::vec2(startPoint));
    s = ray.at(distance);
    e = camera->screenPointToRay(glm::vec2(endPoint)).at(distance);
}

// Gives null for an index out of range or a target that is gone.
SceneObject* DragDetector::ConfigureTargetObject(const Targets& targets, int index) {
    if (index < 0 || size_t(index) >= targets.size() || !targets[size_t(index)]) return nullptr;
    return object().world().createObject("targetPoint", &targets[size_t(index)]->transform());
}

// Runs one stroke from plane to payout. The arguments are taken by value because the sequence
// outlives the call that starts it. warpingTp marks a cut that must wait for a warp, and an empty
// target list makes the sequence search along the stroke itself.
Sequence DragDetector::SlicingModeSlice(bool critSlice, glm::vec3 startPoint, glm::vec3 endPoint,
                                        bool warpingTp, float timeddelay,
                                        std::vector<Ref<SceneObject>> customEnemisToSlice) {
    if (timeddelay > 0)
        co_await waitSeconds(timeddelay);
    else
        co_await nextFrame();
    // Raised before the wait loop further down, which would otherwise let the cut of a warp
    // through at once.
    functionBlocker = warpingTp;

    Targets targets = std::move(customEnemisToSlice);
    if (targets.empty() && betweenLines)
        betweenLines->FindEnemiesInBetweenLine(startPoint, endPoint, targets);
    if (targets.empty()) co_return;

    Camera* camera = mainCamera();
    if (!camera) co_return;
    // The view and the planes are taken before the wait for the warp, so the cut follows the
    // stroke as it was drawn, wherever the camera goes meanwhile.
    const glm::vec3 viewForward = camera->transform().forward();
    float distance = 0;
    if (warpingTp && targets[targets.size() / 2])
        distance = glm::distance(camera->transform().position(),
                                 targets[targets.size() / 2]->transform().position());

    Targets toSlice;
    std::vector<Plane> planes;
    std::vector<Ref<SceneObject>> splashes;
    for (size_t k = 0; k < targets.size(); ++k) {
        if (!targets[k]) continue;
        // Without a warp each target is measured on its own; a warp starts from the distance of
        // the middle target.
        if (!warpingTp) distance = 0;
        glm::vec3 s(0), e(0);
        Ray ray;
        ConfigRealWorldMousePos(startPoint, endPoint, *targets[k], s, e, distance, ray);
        toSlice.push_back(targets[k]);
        planes.push_back(strokePlane(s, e, viewForward));
        // Only the first target gets a splash, placed halfway along the stroke, so a stroke uses
        // at most one copy from the pool.
        if (k == 0 && !splashParticles.empty()) {
            splashPartIndex %= int(splashParticles.size());
            Ref<SceneObject> splash = splashParticles[size_t(splashPartIndex)];
            if (splash) {
                splash->transform().setPosition((s + e) * 0.5f);
                splash->transform().setRotation(transform().rotation());
                splashes.push_back(splash);
            }
            // The copies are used in turn: with three of them, index 2 is followed by 0.
            splashPartIndex = (splashPartIndex + 1) % int(splashParticles.size());
        }
    }

    while (functionBlocker && warpingTp) co_await endOfFrame();

    for (const Ref<SceneObject>& splash : splashes) showCut(splash.get());
    if (mySliceParticlePoolObj && !splashes.empty() && splashes.front())
        mySliceParticlePoolObj->transform().setPosition(splashes.front()->transform().position());
    showCut(mySliceParticlePoolObj.get());
    functionBlocker = true;

    bool splash = false;
    // Bodies without armour are killed and prepared here, before their slice sequences start.
    // Armoured ones are left out, since SliceSequenceAttempt does this for them once the armour
    // gives way.
    for (const Ref<SceneObject>& t : targets) {
        if (!t || armoured(*t)) continue;
        splash = true;
        BakeMesh* bake = bakeOf(*t);
        if (!bake || bake->isBaked) continue;
        // Stops the preparation for the remaining targets too, but the slice sequences below still
        // start.
        if (ac && ac->BakePreventerOn) {
            Log::warning("7 STOPPED THANK GOD!");
            break;
        }
        Log::info("7 BAKE PRE");
        killForCutting(*t, *bake, false);
    }

    // forceSlice is false, so armour is tested first. selfDestruct is true only for a delayed
    // stroke, which is how the projectile cuts are started.
    for (size_t k = 0; k < toSlice.size(); ++k)
        startSequence(SliceSequenceAttempt(critSlice, toSlice[k], planes[k], timeddelay != 0,
                                           k + 1 == toSlice.size(), false, warpingTp, true));

    // The first target may have vanished during the waits. The slice sequences are already
    // running; only payment, sound and vibration are dropped.
    if (!targets.front()) {
        Log::warning("oss was destroyed on trap, breaking");
        co_return;
    }
    if (cashAndTxtPool) {
        // At most one pay call per target: a limit of 9 with 4 targets makes 4 calls.
        const int pays = std::min(cashAndTxtPool->GetMaxCashPerSlice(), int(toSlice.size()));
        for (int i = 0; i < pays; ++i) cashAndTxtPool->InitialiseCash(targets.front().get(), 1);
    }
    if (!targets.front()->getComponentInChildren<Sliceable>()) co_return;
    if (audioSword) audioSword->PlaySlice(splash, critSlice, false);

    if (isOn(keys::vibration) && vibrationTimer < 0) {
        // Keeps strokes in quick succession from pulsing more than once per 0.1 s of real time.
        vibrationTimer = 0.1f;
        const bool anyArmour =
            std::any_of(targets.begin(), targets.end(),
                        [](const Ref<SceneObject>& t) { return t && armoured(*t); });
        hapticPulse(anyArmour ? HapticKind::Medium : HapticKind::Soft);
    }
}

// Cuts one target along the given plane. Armour takes the hit first unless forceSlice is set; when
// it gives way, the sequence starts itself again with forceSlice and this run ends.
Sequence DragDetector::SliceSequenceAttempt(bool critSlice, Ref<SceneObject> t, Plane plane,
                                            bool selfDestruct, bool lastOne, bool forceSlice,
                                            bool warpingTp, bool chainsawAllowed) {
    if (!t) co_return;
    // Gathered before the wait of a frame and held as Refs, so a part that vanishes meanwhile is
    // skipped in the cutting loop.
    std::vector<Ref<Sliceable>> sliceables;
    for (Sliceable* s : t->getComponentsInChildren<Sliceable>()) sliceables.push_back(s);
    Ref<HostageSituation> situation = t->getComponentInParent<HostageSituation>();
    Ref<Hostage> hostage = t->getComponentInParent<Hostage>();
    // Told before the hostage check and the wait, so it hears of the stroke even when no cut
    // follows.
    if (auto* interactible = t->getComponentInParent<Interactible>())
        interactible->InteractivleSliced();

    // A cut ordered from a distance never harms a hostage.
    if (warpingTp && (situation || hostage)) co_return;
    co_await nextFrame();
    if (!t) co_return;
    // The call is booked on the NewInGame object itself, and the captured Ref is checked again
    // when it runs.
    if (Ref<NewInGame> ng = newInGame)
        ng->invoke(
            [ng] {
                if (ng) ng->GetRidOfCritFire();
            },
            0.03f);

    if (EnemyArmor* armour = t->getComponentInChildren<EnemyArmor>(); armour && !forceSlice) {
        const int damage = Z_NewestUpgradeSystem::GetCurrentDamage();
        if (ac && ac->BakePreventerOn) {
            // Here the armour takes no damage and the target is not cut.
            Log::warning("7 STOPPED THANK GOD!2");
        } else if (armour->TakeDamage(damage, true)) {
            BakeMesh* bake = bakeOf(*t);
            if (bake && !bake->isBaked) {
                Log::info("7 BAKE POST");
                killForCutting(*t, *bake, false);
            }
            // A fresh run gathers the sliceables again after the bake, and forceSlice keeps it
            // from striking the armour a second time.
            startSequence(SliceSequenceAttempt(critSlice, t, plane, selfDestruct, lastOne, true,
                                               false, true));
        }
        co_return;
    }

    EasyProjectile* projectile = t->getComponentInParent<EasyProjectile>();
    std::vector<SliceHalves> halves;
    for (const Ref<Sliceable>& sliceable : sliceables) {
        if (projectile) {
            projectile->EasyWasSliced();
            if (!projectile->dontDestroyOnSlice) {
                projectile->active = false;
                if (auto* body = projectile->object().getComponentInChildren<Rigidbody>())
                    body->isKinematic = false;
            }
            // Such a projectile is told of the hit but stays whole: the entire attempt ends here,
            // at its first sliceable.
            if (projectile->dontPhysciallySlice) co_return;
        }
        if (!sliceable) continue;
        // Only a cut that really split the part is kept for the triple slice; the star display is
        // refreshed either way.
        if (SliceHalves cut = tracedCut(*sliceable, plane)) halves.push_back(cut);
        if (NewestStarUI::Instance && playerNavMesh)
            NewestStarUI::Instance->UpdateFills(playerNavMesh->eg.get());
    }

    // Runs once per target, after its parts are cut, and only for projectiles that do not outlast
    // a slice.
    if (selfDestruct && projectile && !projectile->dontDestroyOnSlice)
        if (auto* group = t->getComponentInParent<EnemyGroup>()) group->CheckIfProjectilesDead(1);

    // Each half is cut once more across the first plane, so a part split in two ends up as four
    // pieces if both cuts succeed. The camera is fetched after the wait, and halves gone by then
    // are skipped.
    if (GameManager::Instance && GameManager::Instance->isTripleSlice && chainsawAllowed) {
        co_await HelperMethods::IndependedTimeScaleWait(0.15f);
        Camera* camera = mainCamera();
        const glm::vec3 viewForward = camera ? camera->transform().forward() : glm::vec3(0, 0, 1);
        for (const SliceHalves& pair : halves) {
            for (const Ref<SceneObject>& half : {pair.above, pair.below}) {
                if (!half) continue;
                auto* again = half->getComponent<Sliceable>();
                auto* collider = half->getComponent<Collider>();
                if (!again || !collider) continue;
                again->cut(crossPlane(plane, viewForward, collider->bounds().center()));
            }
        }
    }

    // Comes last, so the body is cut before the hostage dies. A warp cut has already left above
    // and never gets here.
    if (situation) situation->KillMe();
    if (hostage) hostage->Die(true);
}

}  // namespace bw
