// The warp: wind-up, flight, arrival, and the quick warp that only throws the sword.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/enemies/bullet.h"
#include "game/enemies/easy_projectile.h"
#include "game/enemies/enemy_armor.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/projectile_markers.h"
#include "game/player/attack_controller.h"
#include "game/player/attack_controller_parts.h"
#include "game/player/audio_sword.h"
#include "game/player/camera_controller.h"
#include "game/player/ground_probe.h"
#include "game/player/player_anim.h"
#include "game/player/player_nav_mesh.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/slicing/drag_detector.h"
#include "game/slicing/draw_line.h"
#include "game/tutorials/start_swipe_tut.h"
#include "game/tutorials/tutorial_one.h"

namespace bw {

namespace {

constexpr float kWarpDistanceRootDivisor = 37;
constexpr float kMaxSpeedBonus = 1.7f;
constexpr float kFlashFloorWarpFactor = 0.7f;
constexpr float kFloorProbeReach = 5;
constexpr float kWindUpTurnSeconds = 2.3f;
constexpr float kWindUpGlideSeconds = 1.5f;
constexpr float kWindUpMinSpeed = 3;
constexpr float kWindUpGlideFactor = 1.4f * 1.5f;
constexpr float kAgentLeadFactor = 2.7f;
constexpr float kBulletLeadFactor = 3;
constexpr float kBossLead = 3;
constexpr float kStandOff = 4.9f;
constexpr float kCloseStandOff = 3;
constexpr float kSwordFlightFactor = 1.8f;
constexpr float kSwordTurnSeconds = 0.2f;
constexpr float kArrivalFactor = 2.5f;
constexpr float kArrivalTurnSeconds = 0.1f;
constexpr float kArrivalToEndSeconds = 0.2f;
constexpr float kSlashDelaySeconds = 0.1f;
constexpr int kArrivalDamageFactor = 2;
constexpr float kHologramSeconds = 0.5f;
constexpr float kQuickWarpSeconds = 0.1f;
constexpr float kQuickWarpTurnSeconds = 0.09f;

bool isBossLevel() {
    return GameManager::Instance && GameManager::Instance->isBoss;
}

// The group's centre on x and z: its direct children but hostages, bombs and projectiles.
glm::vec2 groupCentre(EnemyGroup& group, const glm::vec3& fallback) {
    glm::vec2 sum(0);
    int count = 0;
    for (Transform* child : group.transform().children()) {
        SceneObject& o = child->object();
        if (o.compareTag("Hostage") || o.getComponentInParent<BombMarker>() ||
            o.getComponentInParent<EasyProjectile>())
            continue;
        // The second component holds world z, which is why Warp uses centre.y as a z coordinate.
        sum += glm::vec2(child->position().x, child->position().z);
        ++count;
    }
    // A group without a counted child falls back to the target's own position, which also keeps
    // the division away from a zero count.
    if (sum.x == 0 || sum.y == 0 || count == 0) return {fallback.x, fallback.z};
    return sum / float(count);
}

}  // namespace

bool AttackController::holdsSword() const {
    return static_cast<bool>(sword);
}

// Probes the Floor layer alone; with no hit within reach the answer is false.
bool AttackController::standsOnTag(const char* tag, float reach) const {
    const auto hit = probeVertical(transform(), reach, LayerMask::fromNames({"Floor"}));
    return hit && hit->object->compareTag(tag);
}

// Prepares the warp and starts the wind-up. It stores myTarget, myCurrentGroup and warpDuration,
// which Warp reads later when the animation calls it. The target passed in merely decides whether
// a warp may start; the ninja flies to the route's closest enemy.
void AttackController::InitialiseWarp(SceneObject* target, SceneObject* mainHitPoint,
                                      const std::vector<SceneObject*>& /*shurikenTargets*/,
                                      bool forceWarp) {
    if (MyState != PlayerState::WALKING || !target || target->layer() == 0 ||
        (blockWarp && !forceWarp) || !holdsSword() || !playerNavMesh)
        return;
    // No warp without something to land at: the route's target and the group above it.
    SceneObject* routeTarget =
        playerNavMesh->egClosestEnemy ? &playerNavMesh->egClosestEnemy->object() : nullptr;
    EnemyGroup* group = routeTarget ? routeTarget->getComponentInParent<EnemyGroup>() : nullptr;
    if (!group) return;

    if (auto* hint = object().world().findComponent<StartSwipeTut>()) hint->SelfDestruct();
    myTarget = routeTarget;
    myCurrentGroup = group;
    for (EnemyArmor* armour : group->object().getComponentsInChildren<EnemyArmor>())
        armour->ChangeColSize(0.5f);
    exactHitPoint = mainHitPoint;
    // Leaving WALKING makes the guard at the top reject further calls until the ninja walks again.
    UpdatePlayerState(PlayerState::WARP_ANIM);

    Transform& ninja = transform();
    const glm::vec3 targetPos = routeTarget->transform().position();
    const float speedRatio = playerNavMesh->originalSpeed > 0
                                 ? playerNavMesh->lastNonZeroSpeed / playerNavMesh->originalSpeed
                                 : 1;
    // The square root lets long warps take only a little longer than short ones. At distance 25
    // this gives 5 / 37 = 0.135 s, and a speed ratio of 1.5 cuts it to 0.09 s. The clamp means
    // that a slow ninja does not lengthen the warp and that the bonus ends at 1.7.
    warpDuration = std::sqrt(glm::distance(ninja.position(), targetPos)) /
                   kWarpDistanceRootDivisor / std::clamp(speedRatio, 1.0f, kMaxSpeedBonus);
    if (standsOnTag("FlashFloor", kFloorProbeReach)) warpDuration *= kFlashFloorWarpFactor;

    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->warp);
    // Tweens still running on the ninja would compete with the turn and glide started below.
    engine().tweens().killTarget(&ninja);
    tweenLookAt(ninja, targetPos, kWindUpTurnSeconds);

    SceneObject* ground = playerNavMesh->WhatAmIStandingOn();
    // The glide keeps the current height, which does not suit a slope, so there the ninja just
    // turns.
    if (!ground || !ground->compareTag("slope")) {
        // Drifts towards the target during the wind-up. At the minimum speed of 3 and a target
        // straight along x, that is 3 * 2.1 = 6.3 units over 1.5 s; Warp cuts it off when the
        // flight begins.
        const float s = std::max(playerNavMesh->lastNonZeroSpeed, kWindUpMinSpeed);
        glm::vec3 u = targetPos - ninja.position();
        // Normalising a zero vector would give NaN, so a ninja standing exactly on the target gets
        // no direction.
        u = glm::length(u) > 0 ? glm::normalize(u) : glm::vec3(0);
        const glm::vec3 p = ninja.position();
        tweenMove(ninja,
                  {p.x + s * u.x * kWindUpGlideFactor, p.y, p.z + s * u.z * kWindUpGlideFactor},
                  kWindUpGlideSeconds)
            .setEase(Ease::Linear);
    }

    if (swordParticle) swordParticle->restart();
    if (blueTrail) blueTrail->play();
    if (whiteTrail) whiteTrail->play();
    if (cameraController) cameraController->SwitchToWarpCam();
}

// Turns the prepared warp into a flight: it settles the target and group, works out the landing
// point, sends sword and ninja off and schedules TelpDoneWarpFix for the arrival. If no target or
// group can be found, the ninja goes back to walking.
void AttackController::Warp() {
    if (MyState == PlayerState::WARPING) {
        Log::error("Already warping exit");
        return;
    }
    try {
        // The target can vanish during the wind-up, and one carrying an EnemyWeapon is not
        // accepted either. The group's first Sliceable replaces it; without one, the exception
        // leads to returnToWalking.
        if (!myTarget || myTarget->getComponent<EnemyWeapon>()) {
            if (!myCurrentGroup) throw std::runtime_error("no group to take a target from");
            Sliceable* first = myCurrentGroup->object().getComponentInChildren<Sliceable>();
            if (!first) throw std::runtime_error("the group has nothing to cut");
            myTarget = &first->object();
        }
        Log::warning("I DID HAVE TO REASIGN");
    } catch (const std::exception& e) {
        Log::error(std::string("FAILED WARP: ") + e.what());
        returnToWalking();
        return;
    }

    SceneObject& target = *myTarget;
    if (playerNavMesh) playerNavMesh->ActivatePlayerNevmesh(false);
    UpdatePlayerState(PlayerState::WARPING);
    SceneObject* targetParent = target.parentObject();
    Log::info("Targ: " + target.name);
    Log::info("Targ parent: " + (targetParent ? targetParent->name : std::string()));
    // Both searches begin at the target's parent, so a mover higher up in the enemy's hierarchy is
    // found as well.
    NavMeshAgent* targetAgent =
        targetParent ? targetParent->getComponentInParent<NavMeshAgent>() : nullptr;
    Bullet* targetBullet = targetParent ? targetParent->getComponentInParent<Bullet>() : nullptr;

    if (!myCurrentGroup) {
        Log::error("NO GROUP WAS ASSIGNED, chose the navmehs one");
        EnemyGroup* routeGroup = playerNavMesh ? playerNavMesh->eg.get() : nullptr;
        if (routeGroup && routeGroup->egState != EnemyGroupStates::NON_STOP)
            myCurrentGroup = routeGroup;
    }
    EnemyGroup* group = myCurrentGroup.get();
    if (!group) {
        // Nowhere to land: walk on rather than hang in the air.
        returnToWalking();
        return;
    }

    Transform& ninja = transform();
    const glm::vec3 targetPos = target.transform().position();
    const glm::vec2 centre = groupCentre(*group, targetPos);
    glm::vec3 u = targetPos - ninja.position();
    u = glm::length(u) > 0 ? glm::normalize(u) : glm::vec3(0);
    // The distance by which the aim falls short of the target, towards the ninja; 1 unit by
    // default. Later tests override earlier ones, so a boss's fixed 3 units win over a bullet, and
    // a bullet over an agent. An agent at speed 4 with a warpDuration of 0.135 s gives 4 * 0.135 *
    // 2.7 = 1.46 units.
    glm::vec3 lead = u;
    if (targetAgent) lead = u * targetAgent->speed * warpDuration * kAgentLeadFactor;
    if (targetBullet) lead = u * targetBullet->bulletSpeed * warpDuration * kBulletLeadFactor;
    if (isBossLevel() || group->isBoss) lead = u * kBossLead;
    const bool tutorialLanding =
        object().world().findComponent<TutorialOne>() && sceneGroupCount() != 1;
    // The stand-off is added to the lead. Flying level along z to a group centred at z = 30, a
    // plain target gives a landing at 30 - (1 + 4.9) = 24.1, and the close stand-off one at 26.
    const float standOff = tutorialLanding || group->pingPong ? kCloseStandOff : kStandOff;
    const Bounds box = targetBounds(target);
    // The floor search starts from the top of the target's box, and the box's bottom serves as the
    // height when no floor is found.
    const glm::vec3 landing = AdjustYPos(
        {centre.x - (lead.x + standOff * u.x), box.max.y, centre.y - (lead.z + standOff * u.z)},
        box.min.y);

    // Detached so that the ninja's movement does not carry it along. At 1.8 times warpDuration it
    // arrives before the ninja, who needs 2 times.
    if (sword) {
        Transform& s = sword->transform();
        s.setParent(nullptr);
        tweenMove(s, targetPos - lead, warpDuration * kSwordFlightFactor);
        tweenLookAt(s, targetPos - lead, kSwordTurnSeconds);
    }

    // The hologram marks the take-off pose while the body stays hidden until TelpDoneWarpFix shows
    // it again.
    startSequence(hologramShow());
    ShowBody(false);
    // Ends the glide and the turn of the wind-up, which may still be running and would pull
    // against the flight.
    engine().tweens().killTarget(&ninja);
    const float flight = 2 * warpDuration;
    tweenMove(ninja, landing, flight).setEase(Ease::InExpo).onComplete([this] {
        fixSwordCo = startSequence(FixSword());
    });
    const glm::vec3 groupEuler = group->transform().eulerAngles();
    // Takes over the group's tilt on x and z but keeps the heading, so the ninja lands matching an
    // upside-down group.
    tweenRotate(ninja, {groupEuler.x, ninja.eulerAngles().y, groupEuler.z}, flight)
        .setEase(Ease::InExpo);

    // A pending arrival from an earlier warp is stopped, or it would start DoneWarp a second time.
    // The new one fires after 2.5 times warpDuration, just after the flight of 2 times: 0.34 s
    // against 0.27 s for a warpDuration of 0.135 s.
    stopSequence(telpWarpFix);
    telpWarpFix = startSequence(TelpDoneWarpFix(kArrivalFactor * warpDuration));
    if (cameraController) cameraController->SwitchToWalkingCam(false);
}

// The arrival: opens slicing, shows the body, damages the armour, then starts DoneWarp and the
// slash.
Sequence AttackController::TelpDoneWarpFix(float sec) {
    Log::info("STARTED TELPDONEFIX");
    // Multiplying by the time scale turns the game-time wait into roughly real seconds: 0.2 s at
    // scale 0.1 becomes 0.02 s of game time. The scale is read once, so a later change during the
    // wait is not followed.
    co_await waitSeconds(sec * engine().time().timeScale());
    Log::info("FIXED");
    // An exception in here is logged and swallowed so that DoneWarp still starts; without it the
    // group would never be finished.
    try {
        if (cameraController) cameraController->ShakeCam();
        if (dragDetector) dragDetector->functionBlocker = false;
        UpdatePlayerState(PlayerState::SLICING);
        ShowBody(true);
        const glm::vec3 e = transform().localEulerAngles();
        // Levels the pitch but keeps the roll on z, which an upside-down landing needs.
        tweenLocalRotate(transform(), {0, e.y, e.z}, kArrivalTurnSeconds);
        applyArrivalDamage();
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
    co_await waitSeconds(kArrivalToEndSeconds * engine().time().timeScale());
    startSequence(DoneWarp());
    fixSwordCo = startSequence(FixSword());
    co_await waitSeconds(kSlashDelaySeconds);
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->slash);
}

// Every armour in the group takes twice the current upgrade damage, so a damage of 15 takes off 30
// from each.
void AttackController::applyArrivalDamage() {
    if (!myCurrentGroup) return;
    const int damage = kArrivalDamageFactor * Z_NewestUpgradeSystem::GetCurrentDamage();
    for (EnemyArmor* armour : myCurrentGroup->object().getComponentsInChildren<EnemyArmor>())
        armour->TakeDamage(damage, true);
}

// Only the sword is sent off here; the state changes to SLICING later, in QuickWarpComplete.
void AttackController::QuickWarp() {
    if (!myTarget) return;
    isQuickWarping = true;
    if (audioSword) audioSword->PlaySlice(true, false, false);
    releaseSword(myTarget->transform().position(), kQuickWarpSeconds, kQuickWarpTurnSeconds);
    startSequence(afterQuickWarp());
}

Sequence AttackController::afterQuickWarp() {
    // Equal to the sword's flight time, so the cut happens as the sword reaches the target.
    co_await waitSeconds(kQuickWarpSeconds);
    QuickWarpComplete();
}

void AttackController::QuickWarpComplete() {
    // The ninja enters SLICING before the stroke is cut, and isQuickWarping is cleared last, so it
    // covers the whole quick warp.
    UpdatePlayerState(PlayerState::SLICING);
    if (auto* line = object().world().findComponent<DrawLine>()) line->SliceCall(false);
    fixSwordCo = startSequence(FixSword());
    isQuickWarping = false;
}

void AttackController::releaseSword(const glm::vec3& to, float flight, float turn) {
    if (!sword) return;
    Transform& s = sword->transform();
    s.setParent(nullptr);
    tweenMove(s, to, flight);
    tweenLookAt(s, to, turn);
}

// Puts the sword back into the hand at its original local pose. It sets absolute values, so
// running twice, as after a full warp, gives the same result.
Sequence AttackController::FixSword() {
    co_await nextFrame();
    if (!swordHand) swordHand = object().world().findWithTag("rightHand");
    if (!sword || !swordHand) co_return;
    Transform& s = sword->transform();
    // A flight tween that is still running would go on moving the sword after it is back in the
    // hand.
    engine().tweens().killTarget(&s);
    s.setParent(&swordHand->transform(), false);
    s.setLocalEulerAngles(originalSwordRot);
    s.setLocalPosition(originalSwordPos);
}

Sequence AttackController::hologramShow() {
    SceneObject* holo = hologramObject.get();
    if (!holo) co_return;
    // Detached so that it stays at the take-off point while the ninja flies away; it is hidden
    // afterwards and used again by the next warp.
    holo->transform().setParent(nullptr);
    holo->transform().setPosition(transform().position());
    holo->transform().setRotation(transform().rotation());
    holo->setActive(true);
    co_await waitSeconds(kHologramSeconds);
    if (hologramObject) hologramObject->setActive(false);
}

}  // namespace bw
