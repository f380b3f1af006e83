/*
 * Runs the ninja's state changes and keeps its agent, camera, animation, sounds and displays in
 * step with them. At startup it gathers its collaborators, which may be absent and are tested
 * before use, and puts the sword in the hand. A state change runs the new state's entry step first
 * and stores the state afterwards. Going from walking straight to slicing is a quick warp, which
 * takes group and target from the route and dashes towards the target. The remaining methods set
 * the time scale, tint the reward bursts and find floor heights for the other parts of the attack.
 */
#include "game/player/attack_controller.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/base/log.h"
#include "engine/render/material_description.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "game/core/game_manager.h"
#include "game/core/panel_manager.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/explosion_pool.h"
#include "game/player/attack_controller_parts.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/player/player_health.h"
#include "game/player/player_sounds.h"
#include "game/player/route_walker.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/swipe_line.h"
#include "game/ui/level_hud.h"
#include "game/ui/slice_star_row.h"

namespace bw {

namespace {

constexpr float kRewardExplosionAlpha = 0.4f;
constexpr float kQuickApproachSeconds = 0.25f;
constexpr float kQuickApproachSecondsProjectiles = 0.15f;
constexpr float kQuickApproachDivisor = 2.5f;
constexpr float kQuickNoApproachDistance = 6;
constexpr float kQuickStandOff = 5;
// Layer mask value 8: the floor layer 3 only.
constexpr LayerMask kGroundHeightMask{8};
constexpr float kUpsideDownDegrees = 180;

// The ninja's own hand first, so no other character's tagged bone is taken for it.
SceneObject* findTaggedBelow(SceneObject& root, std::string_view tag) {
    // Depth first with the root included, so the first match on the way down wins.
    if (root.compareTag(tag)) return &root;
    for (Transform* child : root.transform().children())
        if (SceneObject* found = findTaggedBelow(child->object(), tag)) return found;
    return nullptr;
}

void showStars(bool on) {
    if (SliceStarRow::instance) SliceStarRow::instance->setShown(on);
}

}  // namespace

void AttackController::awake() {
    // Time scale and physics step belong to the engine, not to this object, so slow motion left
    // from earlier play could otherwise carry over.
    engine().time().setTimeScale(1);
    engine().time().setFixedDeltaTime(kPhysicsStepAtScaleOne);
    World& world = object().world();
    swordHand = findTaggedBelow(object(), "RightHand");
    if (!swordHand) swordHand = world.findWithTag("RightHand");
    // A component on the ninja itself takes precedence; the world search is the fallback.
    playerAnim = object().getComponent<PlayerAnim>();
    if (!playerAnim) playerAnim = world.findComponent<PlayerAnim>();
    routeWalker = object().getComponent<RouteWalker>();
    if (!routeWalker) routeWalker = world.findComponent<RouteWalker>();
    playerSounds = object().getComponent<PlayerSounds>();
    if (!playerSounds) playerSounds = world.findComponent<PlayerSounds>();
    playerHealth = object().getComponent<PlayerHealth>();
    if (!playerHealth) playerHealth = world.findComponent<PlayerHealth>();
    cameraController = world.findComponent<CameraController>();
    sliceResolver = world.findComponent<SliceResolver>();
    panelManager = world.findComponent<PanelManager>();
    levelHud = world.findComponent<LevelHud>(true);
}

void AttackController::start() {
    swordRestPosition = glm::vec3(0);
    swordRestAngles = glm::vec3(0);
    // A sword the scene gives the ninja starts in its hand.
    if (sword && swordHand && sword->transform().parent() != &swordHand->transform()) {
        // The parent is set before the local pose, because that pose is relative to the hand. The
        // rest pose is zero, so the sword sits at the hand's own origin.
        sword->transform().setParent(&swordHand->transform(), false);
        sword->transform().setLocalEulerAngles(swordRestAngles);
        sword->transform().setLocalPosition(swordRestPosition);
    }
    timeScaleTweens_ = engine().tweens().sequence();
    write(keys::currentStreak, 0);
}

// The entry step still sees the old value in `state`, which is how enterSlicing tells a quick warp
// from a normal arrival. No order of states is enforced, and asking for the current state again
// runs its entry step again.
void AttackController::updatePlayerState(PlayerState newState) {
    switch (newState) {
        case PlayerState::Walking:
            enterWalking();
            break;
        case PlayerState::WindUp:
            enterWarpAnim();
            break;
        case PlayerState::Warping:
            if (playerSounds) playerSounds->warpVibration(true);
            break;
        case PlayerState::Slicing:
            // False means `state` already holds Slicing, so there is nothing left to store.
            if (!enterSlicing()) return;
            break;
        case PlayerState::Disabled:
            break;
    }
    state = newState;
}

void AttackController::enterWalking() {
    showStars(false);
    if (routeWalker && routeWalker->navAgent && routeWalker->navAgent->isActiveAndEnabled())
        routeWalker->navAgent->setStopped(false);
    engine().time().setTimeScale(1);
    engine().time().setFixedDeltaTime(kPhysicsStepAtScaleOne);
    if (cameraController) cameraController->switchToWalkingCam();
    if (playerAnim) playerAnim->updateAnimState(playerAnim->walk);
    if (routeWalker) routeWalker->setAgentActive(true);
    // Walking is entered even when the level is already won or lost, and the footsteps must not
    // start then.
    const bool levelOver =
        GameManager::instance && (GameManager::instance->state() == GameState::Victory ||
                                  GameManager::instance->state() == GameState::Lose);
    if (!levelOver && playerSounds) playerSounds->playWalk(true);
}

void AttackController::enterWarpAnim() {
    if (playerHealth) playerHealth->showHealthDisplay(false);
    if (playerSounds) {
        playerSounds->playWalk(false);
        playerSounds->playWarp(true);
    }
    if (!routeWalker) return;
    SceneObject* ground = routeWalker->standingOn();
    // On ground tagged slope the agent stays active through the wind-up. Anywhere else it is
    // switched off, so that it does not work against the warp.
    if (!ground || !ground->compareTag("slope")) routeWalker->setAgentActive(false);
}

// The displays, the warp block and the sounds come before the test for being in Slicing already,
// so a repeated call refreshes them too. Only a real change goes on to the agent and the camera.
bool AttackController::enterSlicing() {
    Log::debug("SLCING MODE");
    if (levelHud) levelHud->resetFightCoins(true);
    showStars(true);
    if (playerHealth) playerHealth->showHealthDisplay(true);
    warpsBlocked_ = true;
    if (playerSounds) {
        playerSounds->warpVibration(false);
        playerSounds->playWarp(false);
        playerSounds->playWalk(false);
    }
    if (state == PlayerState::Slicing) return false;
    // A group set earlier by engage is kept here, but a quick warp below replaces it with the
    // route's current group.
    if (!attackedGroup && routeWalker) attackedGroup = routeWalker->currentGroup();
    if (state == PlayerState::Walking) {
        approachForQuickWarp();
        if (state == PlayerState::Slicing) return false;
    }
    if (routeWalker) routeWalker->setAgentActive(false);
    if (cameraController) cameraController->switchToSlicing(warpTarget_.get(), false);
    return true;
}

// A quick warp: arrival at once, and a short dash to 5 units in front of the target unless it is
// already within 6.
void AttackController::approachForQuickWarp() {
    if (routeWalker) {
        attackedGroup = routeWalker->currentGroup();
        warpTarget_ = routeWalker->targetEnemy ? &routeWalker->targetEnemy->object() : nullptr;
    }
    // An earlier arrival that is still waiting would otherwise take effect as well as the new one.
    stopSequence(pendingArrival);
    pendingArrival = startSequence(arriveAfter(0));
    SceneObject* target = warpTarget_.get();
    if (!target) return;
    Transform& ninja = transform();
    const glm::vec3 targetPos = target->transform().position();
    const float distance = glm::distance(ninja.position(), targetPos);
    // At zero distance there is no direction to dash in, and the division below would be by zero.
    if (distance <= 0) return;
    float approach = kQuickApproachSeconds;
    // Projectile groups get a shorter dash and never reach the near-target exit, so the ninja
    // moves even when it is closer than 6 units.
    if (attackedGroup && attackedGroup->behaviour == EnemyGroupBehaviour::Projectile) {
        approach = kQuickApproachSecondsProjectiles;
    } else if (distance < kQuickNoApproachDistance) {
        // Stored here directly, which makes enterSlicing return before it switches off the agent
        // and moves the camera.
        state = PlayerState::Slicing;
        return;
    }
    const glm::vec3 u = (targetPos - ninja.position()) / distance;
    const Bounds box = targetBounds(*target);
    // Five units back from the target on the line of approach. From 10 units away on level ground
    // the ninja moves 5 forward; 3 units from a projectile group it moves 2 back. The height
    // starts at the top of the target's bounds, so the floor ray begins above it, and the bottom
    // is the fallback.
    const glm::vec3 standOff{targetPos.x - kQuickStandOff * u.x, box.max.y,
                             targetPos.z - kQuickStandOff * u.z};
    // The dash takes 0.25 / 2.5 = 0.1 seconds, or 0.15 / 2.5 = 0.06 for projectile groups.
    tweenMove(ninja, snappedToFloor(standOff, box.min.y), approach / kQuickApproachDivisor)
        .setEase(Ease::Linear);
    ninja.lookAt(targetPos);
    keepHeadingOnly(ninja, attackedGroup.get());
}

// The way out when a group's end cannot be played: unlike finishGroup, it drops no pieces and does
// not advance the route.
void AttackController::returnToWalking() {
    updatePlayerState(PlayerState::Walking);
    setTimeScale(1);
    warpsBlocked_ = false;
}

void AttackController::engage(EnemyGroup* group, SceneObject* target) {
    attackedGroup = group;
    warpTarget_ = target;
}

void AttackController::blockWarps() {
    warpsBlocked_ = true;
}

void AttackController::hurryWarp(float durationFactor) {
    // Repeated calls multiply: two calls with 0.5 leave a quarter of the duration.
    warpDuration *= durationFactor;
}

void AttackController::holdSword(SceneObject* newSword) {
    // Only the reference changes; the new sword's parent and pose stay as they are.
    sword = newSword;
}

void AttackController::stopTimeScaleTweens() {
    timeScaleTweens_.kill();
}

void AttackController::setTimeScale(float time) {
    engine().time().setTimeScale(time);
    // The step shrinks with the scale to keep slow motion smooth: at 0.1 it is 0.002 seconds. A
    // scale of 0 would give a step of zero length, so the last one is kept.
    if (time > 0) engine().time().setFixedDeltaTime(time * kPhysicsStepAtScaleOne);
}

void AttackController::tintRewardExplosion(const ParticleSystem& trailPs) {
    glm::vec4 trailColour = trailPs.colourOverLifetime.evaluate(0);
    // Only the colour comes from the trail; the fixed alpha keeps the burst visible even if the
    // trail starts out transparent.
    trailColour.a = kRewardExplosionAlpha;
    const glm::vec4 white(1, 1, 1, kRewardExplosionAlpha);
    const auto tint = [&](ParticleSystem& burst) {
        burst.startColourMode = ParticleColourMode::RandomBetweenTwo;
        burst.startColour = trailColour;
        burst.startColour2 = white;
    };
    if (rewardExplosion)
        if (auto* burst = rewardExplosion->getComponentInChildren<ParticleSystem>(true))
            tint(*burst);
    // The pooled explosions get the same tint, so they match the reward burst.
    if (ExplosionPool::instance)
        for (const Ref<ParticleSystem>& p : ExplosionPool::instance->allExplosions)
            if (p) tint(*p);
}

void AttackController::showBody(bool state) {
    // Only renderers are switched, so the objects stay active. A sword parented to the hand is
    // below the ninja and vanishes with it.
    for (Renderer* r : object().getComponentsInChildren<Renderer>(true)) r->setEnabled(state);
}

glm::vec3 AttackController::snappedToFloor(const glm::vec3& originalPos, float backupY) const {
    glm::vec3 out = originalPos;
    // Set first, so it stands both without a physics world and when the ray hits nothing.
    out.y = backupY;
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return out;
    bool upsideDown = false;
    if (attackedGroup) {
        const glm::vec3 e = attackedGroup->transform().eulerAngles();
        // Half a turn about x or z, in either sense, puts the group on the ceiling, so the ray is
        // cast upwards.
        upsideDown = std::abs(e.x) == kUpsideDownDegrees || std::abs(e.z) == kUpsideDownDegrees;
    }
    const glm::vec3 direction = upsideDown ? kUp : -kUp;
    if (const auto hit = physics->raycast(originalPos, direction, kUnlimited, kGroundHeightMask))
        out.y = hit->point.y;
    return out;
}

BW_REFLECT(AttackController) {
    BW_FIELD(state);
    BW_FIELD(warpDuration);
    BW_FIELD(sword);
    BW_FIELD(hologramObject);
    BW_FIELD(hologram);
    BW_FIELD(shuriken);
    BW_FIELD(swordParticle);
    BW_FIELD(blueTrail);
    BW_FIELD(whiteTrail);
    BW_FIELD(rewardExplosion);
    BW_OPERATION(startFlight);
    BW_OPERATION(quickWarpComplete);
    BW_OPERATION(dropAll);
    BW_OPERATION(showBody);
}

}  // namespace bw
