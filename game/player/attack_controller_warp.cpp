// The warp: wind-up, flight, arrival, and the quick warp that only throws the sword.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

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
#include "game/core/layers.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/ghost.h"
#include "game/enemies/projectile.h"
#include "game/enemies/projectile_markers.h"
#include "game/player/attack_controller.h"
#include "game/player/attack_controller_parts.h"
#include "game/player/camera_controller.h"
#include "game/player/ground_probe.h"
#include "game/player/player_anim.h"
#include "game/player/player_sounds.h"
#include "game/player/route_walker.h"
#include "game/progression/upgrade_panel.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/swipe_line.h"
#include "game/tutorials/guided_tutorial.h"
#include "game/tutorials/swipe_hint.h"

namespace bw {

namespace {

// Divides the square root of the distance, so a warp four times as long takes only twice the time.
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
    return GameManager::instance && GameManager::instance->isBoss;
}

// The group's centre on x and z: its direct children but hostages, bombs and projectiles.
glm::vec2 groupCentre(EnemyGroup& group, const glm::vec3& fallback) {
    // The x and y of these vectors hold world x and z.
    glm::vec2 sum(0);
    int count = 0;
    for (Transform* child : group.transform().children()) {
        SceneObject& o = child->object();
        if (o.compareTag("Hostage") || o.getComponentInParent<BombMarker>() ||
            o.getComponentInParent<Projectile>())
            continue;
        sum += glm::vec2(child->position().x, child->position().z);
        ++count;
    }
    // With nothing counted, the fallback's x and z stand in, which also avoids dividing by zero.
    if (sum.x == 0 || sum.y == 0 || count == 0) return {fallback.x, fallback.z};
    return sum / float(count);
}

}  // namespace

bool AttackController::hasSword() const {
    return static_cast<bool>(sword);
}

// Only colliders on the Floor layer count, and finding none within reach gives false.
bool AttackController::standsOnTag(const char* tag, float reach) const {
    const auto hit = probeVertical(transform(), reach, LayerMask::fromNames({"Floor"}));
    return hit && hit->object->compareTag(tag);
}

// Starts the wind-up, only from Walking. The target passed in merely has to be present and
// hittable; the turn, the glide and the duration all use the route's own target. forceWarp lifts
// warpsBlocked_ and no other condition. startFlight later reads the warpDuration set here.
void AttackController::initialiseWarp(SceneObject* target, SceneObject* mainHitPoint,
                                      bool forceWarp) {
    if (state != PlayerState::Walking || !target || target->layer() == layers::kUnhittable ||
        (warpsBlocked_ && !forceWarp) || !hasSword() || !routeWalker)
        return;
    // No warp without something to land at: the route's target and the group above it.
    SceneObject* routeTarget =
        routeWalker->targetEnemy ? &routeWalker->targetEnemy->object() : nullptr;
    EnemyGroup* group = routeTarget ? routeTarget->getComponentInParent<EnemyGroup>() : nullptr;
    if (!group) return;

    if (auto* hint = object().world().findComponent<SwipeHint>()) hint->dismiss();
    engage(group, routeTarget);
    for (EnemyArmour* armour : group->object().getComponentsInChildren<EnemyArmour>())
        armour->scaleCollider(0.5f);
    exactHitPoint = mainHitPoint;
    updatePlayerState(PlayerState::WindUp);

    Transform& ninja = transform();
    const glm::vec3 targetPos = routeTarget->transform().position();
    // Without an original speed to compare with, the ratio is 1 and gives no bonus.
    const float speedRatio = routeWalker->originalSpeed > 0
                                 ? routeWalker->lastWalkingSpeed / routeWalker->originalSpeed
                                 : 1;
    // At 16 units the root is 4, and 4 / 37 is about 0.108 s. A walking speed twice the original
    // is capped at 1.7 and gives about 0.064 s. The lower bound of 1 keeps a slow walk from
    // lengthening the warp.
    warpDuration = std::sqrt(glm::distance(ninja.position(), targetPos)) /
                   kWarpDistanceRootDivisor / std::clamp(speedRatio, 1.0f, kMaxSpeedBonus);
    if (standsOnTag("FlashFloor", kFloorProbeReach)) warpDuration *= kFlashFloorWarpFactor;

    if (playerAnim) playerAnim->updateAnimState(playerAnim->warp);
    // Earlier tweens on the ninja must end first, or they would compete with the turn and glide
    // started below.
    engine().tweens().killTarget(&ninja);
    tweenLookAt(ninja, targetPos, kWindUpTurnSeconds);

    SceneObject* ground = routeWalker->standingOn();
    // The glide holds y at its starting height, so it could not follow a slope.
    if (!ground || !ground->compareTag("slope")) {
        const float s = std::max(routeWalker->lastWalkingSpeed, kWindUpMinSpeed);
        glm::vec3 u = targetPos - ninja.position();
        // Normalising a zero vector would give NaN, so a ninja already at the target gets no
        // direction and stays put.
        u = glm::length(u) > 0 ? glm::normalize(u) : glm::vec3(0);
        const glm::vec3 p = ninja.position();
        // At the minimum speed of 3 this covers 3 * 2.1 = 6.3 units in 1.5 s. The direction is
        // taken in 3D, so a height difference shortens the part along the floor.
        tweenMove(ninja,
                  {p.x + s * u.x * kWindUpGlideFactor, p.y, p.z + s * u.z * kWindUpGlideFactor},
                  kWindUpGlideSeconds)
            .setEase(Ease::Linear);
    }

    if (swordParticle) swordParticle->restart();
    if (blueTrail) blueTrail->play();
    if (whiteTrail) whiteTrail->play();
    if (cameraController) cameraController->switchToWarpCam();
}

// Turns the wind-up into the flight: settles the target and group, works out the landing point,
// then sends sword and ninja off and schedules arriveAfter. All times are multiples of
// warpDuration. The Warping state keeps a second call from starting another flight.
void AttackController::startFlight() {
    if (state == PlayerState::Warping) {
        Log::debug("Already warping exit");
        return;
    }
    // A target lost on the way, or a weapon, gives way to the first thing to cut in the group.
    if (!warpTarget_ || warpTarget_->getComponent<EnemyWeapon>()) {
        if (!attackedGroup) {
            Log::debug("FAILED WARP: no group to take a target from");
            abandonFlight("it has no target and no group to take one from");
            return;
        }
        Sliceable* first = attackedGroup->object().getComponentInChildren<Sliceable>();
        if (!first) {
            Log::debug("FAILED WARP: the group has nothing to cut");
            abandonFlight("group \"" + attackedGroup->object().name + "\" has nothing to cut");
            return;
        }
        warpTarget_ = &first->object();
    }
    Log::debug("I DID HAVE TO REASIGN");

    SceneObject& target = *warpTarget_;
    // The route's agent is switched off before a tween takes over the ninja's position.
    if (routeWalker) routeWalker->setAgentActive(false);
    updatePlayerState(PlayerState::Warping);
    SceneObject* targetParent = target.parentObject();
    Log::debug("Targ: " + target.name);
    Log::debug("Targ parent: " + (targetParent ? targetParent->name : std::string()));
    // Both searches begin at the target's parent, so a target without a parent counts as neither a
    // walking nor a flying enemy.
    NavMeshAgent* targetAgent =
        targetParent ? targetParent->getComponentInParent<NavMeshAgent>() : nullptr;
    Ghost* targetBullet = targetParent ? targetParent->getComponentInParent<Ghost>() : nullptr;

    // adoptRouteGroup may still leave the group null, which the check below handles.
    if (!attackedGroup) {
        Log::debug("NO GROUP WAS ASSIGNED, chose the navmehs one");
        adoptRouteGroup(target);
    }
    EnemyGroup* group = attackedGroup.get();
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
    // The lead is how far short of the target the sword stops, and it also shortens the ninja's
    // flight. It is 1 unit by default, and later cases override earlier ones: agent, bullet, boss.
    // An agent at speed 5 with a warpDuration of 0.1 gives 5 * 0.1 * 2.7 = 1.35 units.
    glm::vec3 lead = u;
    if (targetAgent) lead = u * targetAgent->speed * warpDuration * kAgentLeadFactor;
    if (targetBullet) lead = u * targetBullet->speed * warpDuration * kBulletLeadFactor;
    if (isBossLevel() || group->isBoss) lead = u * kBossLead;
    const bool tutorialLanding =
        object().world().findComponent<GuidedTutorial>() && sceneGroupCount() != 1;
    const float standOff = tutorialLanding || group->enemiesStandStill ? kCloseStandOff : kStandOff;
    const Bounds box = targetBounds(target);
    // The landing lies before the group's centre, not before the single target. With the default
    // lead and stand-off that is 1 + 4.9 = 5.9 units back along the line of approach, when that
    // line is level. centre.y holds world z.
    const glm::vec3 landing = snappedToFloor(
        {centre.x - (lead.x + standOff * u.x), box.max.y, centre.y - (lead.z + standOff * u.z)},
        box.min.y);

    if (sword) {
        Transform& s = sword->transform();
        // Detached from the hand, or the ninja's own flight would carry the sword along. Its tween
        // lasts 1.8 warpDuration against the ninja's 2, so it ends first.
        s.setParent(nullptr);
        tweenMove(s, targetPos - lead, warpDuration * kSwordFlightFactor);
        tweenLookAt(s, targetPos - lead, kSwordTurnSeconds);
    }

    startSequence(hologramShow());
    showBody(false);
    // Stops the wind-up's turn and glide. This has to come before the flight tweens are made,
    // since it would cancel those as well.
    engine().tweens().killTarget(&ninja);
    const float flight = 2 * warpDuration;
    // arriveAfter starts the same sword return later. Running it twice does no harm, as it only
    // puts the sword back into the same rest pose.
    tweenMove(ninja, landing, flight).setEase(Ease::InExpo).onComplete([this] {
        swordReturn = startSequence(returnSwordToHand());
    });
    const glm::vec3 groupEuler = group->transform().eulerAngles();
    // Takes the group's tilt on x and z but keeps the ninja's heading.
    tweenRotate(ninja, {groupEuler.x, ninja.eulerAngles().y, groupEuler.z}, flight)
        .setEase(Ease::InExpo);

    // An arrival left from an earlier flight would deal its damage a second time.
    stopSequence(pendingArrival);
    // At a warpDuration of 0.1 the flight takes 0.2 s and the arrival follows at 0.25 s, so the
    // ninja has landed by then.
    pendingArrival = startSequence(arriveAfter(kArrivalFactor * warpDuration));
    if (cameraController) cameraController->switchToWalkingCam();
}

void AttackController::abandonFlight(const std::string& why) {
    Log::warning("Warp abandoned: " + why + "; the ninja walks on");
    returnToWalking();
}

// A flight without a group lands at the route's group, unless the route passes that group by.
void AttackController::adoptRouteGroup(const SceneObject& target) {
    const std::string warp = "Warp to \"" + target.name + "\" started without a group";
    EnemyGroup* routeGroup = routeWalker ? routeWalker->enemyGroup.get() : nullptr;
    if (!routeGroup) {
        Log::warning(warp + " and the route has none; the ninja walks on");
        return;
    }
    const std::string group = "the route's group \"" + routeGroup->object().name + "\"";
    // attackedGroup stays null here, which makes startFlight return to walking.
    if (routeGroup->behaviour == EnemyGroupBehaviour::NonStop) {
        Log::warning(warp + "; " + group + " is passed without stopping, so the ninja walks on");
        return;
    }
    Log::warning(warp + "; taking " + group);
    attackedGroup = routeGroup;
}

// Runs the landing in order: shake, cuts, Slicing state, visible body, damage, then the group's
// end, the sword's return and the slash animation. Being one sequence, it can be stopped as a
// whole through pendingArrival.
Sequence AttackController::arriveAfter(float sec) {
    Log::debug("STARTED TELPDONEFIX");
    // Multiplying by the time scale turns a scaled wait into real seconds: at scale 0.5, 0.25 s
    // becomes 0.125 s of game time, which lasts 0.25 s. The scale is read once, so a change during
    // the wait is not followed.
    co_await waitSeconds(sec * engine().time().timeScale());
    Log::debug("FIXED");
    if (cameraController) cameraController->shakeCam();
    if (sliceResolver) sliceResolver->releaseWarpCuts();
    updatePlayerState(PlayerState::Slicing);
    showBody(true);
    const glm::vec3 e = transform().localEulerAngles();
    // Clears the forward tilt that the flight took from the group, leaving the other two angles.
    tweenLocalRotate(transform(), {0, e.y, e.z}, kArrivalTurnSeconds);
    applyArrivalDamage();
    co_await waitSeconds(kArrivalToEndSeconds * engine().time().timeScale());
    startSequence(playGroupEnd());
    swordReturn = startSequence(returnSwordToHand());
    co_await waitSeconds(kSlashDelaySeconds);
    if (playerAnim) playerAnim->updateAnimState(playerAnim->slash);
}

// Hits every armour found in the group, not just the target's, for twice the current damage: 10
// becomes 20.
void AttackController::applyArrivalDamage() {
    if (!attackedGroup) return;
    const int damage = kArrivalDamageFactor * UpgradePanel::currentDamage();
    for (EnemyArmour* armour : attackedGroup->object().getComponentsInChildren<EnemyArmour>())
        armour->takeDamage(damage, true);
}

// Throws the sword at the target while the ninja stays where it is. isQuickWarping stays set until
// quickWarpComplete has made the cut.
void AttackController::startQuickWarp(SceneObject& target) {
    // Strokes within the window join the quick warp under way: one arrival, one cut.
    if (isQuickWarping) return;
    warpTarget_ = &target;
    isQuickWarping = true;
    if (playerSounds) playerSounds->playSlice({.splash = true});
    releaseSword(target.transform().position(), kQuickWarpSeconds, kQuickWarpTurnSeconds);
    startSequence(afterQuickWarp());
}

Sequence AttackController::afterQuickWarp() {
    // Equals the sword's flight time, so the cut comes as the sword arrives.
    co_await waitSeconds(kQuickWarpSeconds);
    quickWarpComplete();
}

// The flag is cleared last, so a quick warp asked for during the cut is still ignored.
void AttackController::quickWarpComplete() {
    updatePlayerState(PlayerState::Slicing);
    if (auto* line = object().world().findComponent<SwipeLine>()) line->sliceAlongStroke(false);
    swordReturn = startSequence(returnSwordToHand());
    isQuickWarping = false;
}

// Unparents the sword first, so that movement of the hand does not disturb the tween. Does nothing
// without a sword.
void AttackController::releaseSword(const glm::vec3& to, float flight, float turn) {
    if (!sword) return;
    Transform& s = sword->transform();
    s.setParent(nullptr);
    tweenMove(s, to, flight);
    tweenLookAt(s, to, turn);
}

// Puts the sword back into its rest pose in the hand. The hand is looked up by tag once and then
// kept; if there is none, the sword stays where it is.
Sequence AttackController::returnSwordToHand() {
    co_await nextFrame();
    if (!swordHand) swordHand = object().world().findWithTag("rightHand");
    if (!sword || !swordHand) co_return;
    Transform& s = sword->transform();
    // A flight tween still running would pull the sword out of the hand again.
    engine().tweens().killTarget(&s);
    s.setParent(&swordHand->transform(), false);
    s.setLocalEulerAngles(swordRestAngles);
    s.setLocalPosition(swordRestPosition);
}

// Leaves a still copy at the ninja's pose for half a second. It is unparented so that it does not
// travel with the ninja.
Sequence AttackController::hologramShow() {
    SceneObject* holo = hologramObject.get();
    if (!holo) co_return;
    holo->transform().setParent(nullptr);
    holo->transform().setPosition(transform().position());
    holo->transform().setRotation(transform().rotation());
    holo->setActive(true);
    co_await waitSeconds(kHologramSeconds);
    // Goes through the Ref again, since the raw pointer may no longer be valid after the wait.
    if (hologramObject) hologramObject->setActive(false);
}

}  // namespace bw
