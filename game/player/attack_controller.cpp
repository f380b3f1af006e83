/*
 * Runs the ninja's state changes between walking, warping and slicing, and switches navigation,
 * camera, sound and displays to match. UpdatePlayerState first runs the steps for entering the new
 * state and stores it in MyState afterwards, so those steps can still see which state is being
 * left. Slicing entered straight from walking is a quick warp and first dashes to the target.
 * awake gathers the collaborators these steps use, and most are tested before use because a scene
 * may lack them.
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
#include "game/player/audio_sword.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/player/player_health.h"
#include "game/player/player_nav_mesh.h"
#include "game/slicing/cash_and_txt_pool.h"
#include "game/slicing/drag_detector.h"
#include "game/slicing/draw_line.h"
#include "game/tutorials/sliceables_tut.h"
#include "game/ui/new_in_game.h"
#include "game/ui/newest_star_ui.h"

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
    // Searches depth first, starting with the root itself, and returns the first match.
    if (root.compareTag(tag)) return &root;
    for (Transform* child : root.transform().children())
        if (SceneObject* found = findTaggedBelow(child->object(), tag)) return found;
    return nullptr;
}

void showStars(bool on) {
    if (NewestStarUI::Instance) NewestStarUI::Instance->ChangeEnableStatus(on);
}

}  // namespace

void AttackController::awake() {
    engine().time().setTimeScale(1);
    engine().time().setFixedDeltaTime(kPhysicsStepAtScaleOne);
    World& world = object().world();
    swordHand = findTaggedBelow(object(), "RightHand");
    // The search of the whole world is a fallback for a ninja without a tagged bone of its own.
    if (!swordHand) swordHand = world.findWithTag("RightHand");
    playerAnim = object().getComponent<PlayerAnim>();
    if (!playerAnim) playerAnim = world.findComponent<PlayerAnim>();
    playerNavMesh = object().getComponent<PlayerNavMesh>();
    if (!playerNavMesh) playerNavMesh = world.findComponent<PlayerNavMesh>();
    audioSword = object().getComponent<AudioSword>();
    if (!audioSword) audioSword = world.findComponent<AudioSword>();
    playerHealth = object().getComponent<PlayerHealth>();
    if (!playerHealth) playerHealth = world.findComponent<PlayerHealth>();
    cameraController = world.findComponent<CameraController>();
    dragDetector = world.findComponent<DragDetector>();
    panelManager = world.findComponent<PanelManager>();
    newInGame = world.findComponent<NewInGame>(true);
}

void AttackController::start() {
    originalSwordPos = glm::vec3(0);
    originalSwordRot = glm::vec3(0);
    // A sword the scene gives the ninja starts in its hand.
    if (sword && swordHand && sword->transform().parent() != &swordHand->transform()) {
        // Parent first: the zero position and angles that follow are local, so they put the sword
        // at the hand's origin.
        sword->transform().setParent(&swordHand->transform(), false);
        sword->transform().setLocalEulerAngles(originalSwordRot);
        sword->transform().setLocalPosition(originalSwordPos);
    }
    timeScalingSeq = engine().tweens().sequence();
    write(keys::currentStreak, 0);
}

void AttackController::UpdatePlayerState(PlayerState newState) {
    switch (newState) {
        case PlayerState::WALKING:
            enterWalking();
            break;
        case PlayerState::WARP_ANIM:
            enterWarpAnim();
            break;
        case PlayerState::WARPING:
            if (audioSword) audioSword->WarpVibration(true);
            break;
        case PlayerState::SLICING:
            // A refusal means that MyState is already SLICING, either from before or set during
            // the quick approach, so there is nothing to store.
            if (!enterSlicing()) return;
            break;
        case PlayerState::DISABLED:
            break;
    }
    MyState = newState;
}

void AttackController::enterWalking() {
    showStars(false);
    if (auto* hint = object().world().findComponent<SliceablesTut>()) hint->obstacleSliced = false;
    if (playerNavMesh && playerNavMesh->nma && playerNavMesh->nma->isActiveAndEnabled())
        playerNavMesh->nma->setStopped(false);
    if (auto* pool = object().world().findComponent<CashAndTxtPool>()) pool->swordsInstantiated = 0;
    engine().time().setTimeScale(1);
    // The physics step goes back together with the time scale, since SetTimeScale shrinks both for
    // slow motion.
    engine().time().setFixedDeltaTime(kPhysicsStepAtScaleOne);
    if (cameraController) cameraController->SwitchToWalkingCam(false);
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->walk);
    if (playerNavMesh) playerNavMesh->ActivatePlayerNevmesh(true);
    // The footsteps stay silent if the ninja returns to walking after the level is won or lost.
    const bool levelOver =
        GameManager::Instance && (GameManager::Instance->State == GameState::Victory ||
                                  GameManager::Instance->State == GameState::Lose);
    if (!levelOver && audioSword) audioSword->PlayWalk(true);
}

void AttackController::enterWarpAnim() {
    if (playerHealth) playerHealth->SetCanvasStatus(false);
    if (audioSword) {
        audioSword->PlayWalk(false);
        audioSword->PlayWarp(true);
    }
    if (!playerNavMesh) return;
    SceneObject* ground = playerNavMesh->WhatAmIStandingOn();
    // On ground tagged as a slope the navigation stays on during the warp; elsewhere, also when no
    // ground is found, it is switched off.
    if (!ground || !ground->compareTag("slope")) playerNavMesh->ActivatePlayerNevmesh(false);
}

bool AttackController::enterSlicing() {
    Log::info("SLCING MODE");
    if (newInGame) newInGame->EnableCashEarnedTxt(true);
    showStars(true);
    if (playerHealth) playerHealth->SetCanvasStatus(true);
    // Stays set for the whole slice; returnToWalking clears it.
    blockWarp = true;
    if (audioSword) {
        audioSword->WarpVibration(false);
        audioSword->PlayWarp(false);
        audioSword->PlayWalk(false);
    }
    // The steps above are repeated on every call, but the group, approach and camera steps below
    // belong to the moment of entering.
    if (MyState == PlayerState::SLICING) return false;
    // A group chosen earlier is kept; coming from WALKING, the approach below looks it up afresh
    // anyway.
    if (!myCurrentGroup && playerNavMesh) myCurrentGroup = playerNavMesh->GetMyEg();
    if (MyState == PlayerState::WALKING) {
        approachForQuickWarp();
        // The approach found the target close enough and set the state itself, so the navigation
        // and camera steps below are skipped.
        if (MyState == PlayerState::SLICING) return false;
    }
    if (playerNavMesh) playerNavMesh->ActivatePlayerNevmesh(false);
    if (cameraController) cameraController->SwitchToSlicing(myTarget.get(), false);
    return true;
}

// A quick warp: arrival at once, and a short dash to 5 units in front of the target unless it is
// already within 6.
void AttackController::approachForQuickWarp() {
    if (playerNavMesh) {
        myCurrentGroup = playerNavMesh->GetMyEg();
        myTarget =
            playerNavMesh->egClosestEnemy ? &playerNavMesh->egClosestEnemy->object() : nullptr;
    }
    // Stops a sequence left from an earlier warp, so that two do not run side by side.
    stopSequence(telpWarpFix);
    telpWarpFix = startSequence(TelpDoneWarpFix(0));
    SceneObject* target = myTarget.get();
    if (!target) return;
    Transform& ninja = transform();
    const glm::vec3 targetPos = target->transform().position();
    const float distance = glm::distance(ninja.position(), targetPos);
    // Standing exactly on the target gives no direction, and the division for u below would fail.
    if (distance <= 0) return;
    float approach = kQuickApproachSeconds;
    // Against a projectile group the dash is made at any distance, as the check for a near target
    // is in the other branch.
    if (myCurrentGroup && myCurrentGroup->egState == EnemyGroupStates::PROJECTILE) {
        approach = kQuickApproachSecondsProjectiles;
    } else if (distance < kQuickNoApproachDistance) {
        // Set here rather than by the caller, as the sign to enterSlicing that no dash is needed.
        MyState = PlayerState::SLICING;
        return;
    }
    const glm::vec3 u = (targetPos - ninja.position()) / distance;
    const Bounds box = targetBounds(*target);
    // With the ninja at z 0 and the target at z 20 on the same line, u is (0, 0, 1) and the
    // stand-off point lies at z 15. Its height is the top of the target's box, which gives
    // AdjustYPos a raised start for its search for the floor; the bottom of the box is the height
    // used if no floor is found.
    const glm::vec3 standOff{targetPos.x - kQuickStandOff * u.x, box.max.y,
                             targetPos.z - kQuickStandOff * u.z};
    // The divisor shortens the dash to 0.1 s, or 0.06 s against projectiles.
    tweenMove(ninja, AdjustYPos(standOff, box.min.y), approach / kQuickApproachDivisor)
        .setEase(Ease::Linear);
    ninja.lookAt(targetPos);
    keepHeadingOnly(ninja, myCurrentGroup.get());
}

// Warps are allowed again last, after the walking state and normal time are in place.
void AttackController::returnToWalking() {
    UpdatePlayerState(PlayerState::WALKING);
    SetTimeScale(1);
    blockWarp = false;
}

void AttackController::SetTimeScale(float time, bool /*dontChangePrev*/) {
    engine().time().setTimeScale(time);
    // The physics step shrinks with the time scale, so slow motion keeps the same number of steps
    // per real second: at scale 0.1 each step is a tenth as long. At scale 0 the last step is
    // kept, because a step of zero would not advance physics.
    if (time > 0) engine().time().setFixedDeltaTime(time * kPhysicsStepAtScaleOne);
}

void AttackController::ChangeRewExplosionColor(const ParticleSystem& trailPs) {
    // Takes the colour the trail has at the start of a particle's life and replaces its alpha, so
    // the bursts have the same transparency for any trail.
    glm::vec4 trailColor = trailPs.colorOverLifetime.evaluate(0);
    trailColor.a = kRewardExplosionAlpha;
    const glm::vec4 white(1, 1, 1, kRewardExplosionAlpha);
    // Each particle gets a random colour between the trail's and white; both ends share one alpha,
    // so only the hue varies.
    const auto tint = [&](ParticleSystem& burst) {
        burst.startColorMode = ParticleColorMode::RandomBetweenTwo;
        burst.startColor = trailColor;
        burst.startColor2 = white;
    };
    if (rewardExplosion)
        if (auto* burst = rewardExplosion->getComponentInChildren<ParticleSystem>(true))
            tint(*burst);
    // The pooled explosions are tinted along with the reward burst, so both match the current
    // trail.
    if (ExplosionPool::Instance)
        for (const Ref<ParticleSystem>& p : ExplosionPool::Instance->allExplosions)
            if (p) tint(*p);
}

void AttackController::ShowBody(bool state) {
    // Switches the renderers and not the objects, so components and sequences on the ninja keep
    // running while it is invisible. A sword held in the ninja's own hand is a child and
    // disappears with it.
    for (Renderer* r : object().getComponentsInChildren<Renderer>(true)) r->setEnabled(state);
}

// Keeps x and z and replaces the height with that of the floor hit by a vertical ray from the
// given point. Without a physics world or a hit, the height is backupY.
glm::vec3 AttackController::AdjustYPos(const glm::vec3& originalPos, float backupY) const {
    glm::vec3 out = originalPos;
    out.y = backupY;
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return out;
    bool upsideDown = false;
    if (myCurrentGroup) {
        const glm::vec3 e = myCurrentGroup->transform().eulerAngles();
        // A half turn about x or z puts the group's floor above it, so the ray has to go up; a
        // turn about y does not matter.
        upsideDown = std::abs(e.x) == kUpsideDownDegrees || std::abs(e.z) == kUpsideDownDegrees;
    }
    const glm::vec3 direction = upsideDown ? kUp : -kUp;
    if (const auto hit = physics->raycast(originalPos, direction, kUnlimited, kGroundHeightMask))
        out.y = hit->point.y;
    return out;
}

BW_REFLECT(AttackController) {
    type.field("MyState", &AttackController::MyState)
        .field("warpDuration", &AttackController::warpDuration)
        .field("sword", &AttackController::sword)
        .field("hologramObject", &AttackController::hologramObject)
        .field("hologram", &AttackController::hologram)
        .field("shuriken", &AttackController::shuriken)
        .field("swordParticle", &AttackController::swordParticle)
        .field("blueTrail", &AttackController::blueTrail)
        .field("whiteTrail", &AttackController::whiteTrail)
        .field("rewardExplosion", &AttackController::rewardExplosion)
        .operation("Warp", &AttackController::Warp)
        .operation("QuickWarp", &AttackController::QuickWarp)
        .operation("QuickWarpComplete", &AttackController::QuickWarpComplete)
        .operation("DropAll", &AttackController::DropAll)
        .operation("ShowBody", &AttackController::ShowBody);
}

}  // namespace bw
