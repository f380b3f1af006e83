// The end of a group: slow motion while it is cut up, the time ramp, the drop, the reward burst.

#include "engine/physics/rigidbody.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/bosses/gem_key.h"
#include "game/core/game_manager.h"
#include "game/core/layers.h"
#include "game/core/unpaused_wait.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/attack_controller_parts.h"
#include "game/player/camera_controller.h"
#include "game/player/player_anim.h"
#include "game/player/route_walker.h"
#include "game/slicing/bake_mesh.h"
#include "game/slicing/body_drop.h"
#include "game/tutorials/guided_tutorial.h"
#include "game/ui/cutting_window_countdown.h"
#include "game/ui/level_banners.h"
#include "game/ui/slice_star_row.h"

namespace bw {

namespace {

constexpr float kArmourTimeout = 6;
constexpr float kBossArmourTimeout = 8;
constexpr float kArmourPoll = 0.3f;
constexpr int kForcedArmourDamageFactor = 10;
constexpr float kGroupWait = 2;
constexpr float kTutorialWait = 1;
constexpr size_t kTutorialPiecesToWaitFor = 4;
constexpr float kTutorialPiecesTimeout = 5;
constexpr float kSingleGroupWait = 2.5f;
constexpr float kBossLevelWait = 4;
constexpr float kBossGroupWait = 3;
constexpr float kExplosionWait = 1.4f;
constexpr float kChainsawExtra = 0.3f;
constexpr int kFullStarsForExtraWait = 2;
constexpr float kFullStarExtraWait = 0.8f;
constexpr float kRampSeconds = 0.25f;
constexpr float kRampRate = 10;
constexpr float kDropDelay = 0.01f;
constexpr float kAfterDropWait = 0.5f;
constexpr int kPerfectKillStars = 2;
constexpr float kRewardDelay = 0.2f;
constexpr float kRewardForward = 3;
constexpr float kRewardUp = 1.5f;
constexpr float kRewardSeconds = 0.59f;

GameManager* gameManager() {
    return GameManager::instance.get();
}

// Real time matters here: in slow motion at 0.1, a wait of 2 scaled seconds would last 20.
Sequence realWait(float seconds) {
    return waitUnpausedRealSeconds(seconds);
}

}  // namespace

// Works in three stages: armour gets a limited time to come off, the cutting window runs, and time
// ramps back up before finishGroup. The group is held in a local reference, so the stages keep to
// the same one even if attackedGroup changes during a wait.
Sequence AttackController::playGroupEnd() {
    const Ref<EnemyGroup> group = attackedGroup;
    if (!cameraController) {
        Log::warning(
            "Switch to slicing failed: the level has no CameraController; the ninja walks on");
        returnToWalking();
        co_return;
    }
    cameraController->switchToSlicing(warpTarget_.get(), false);
    setTimeScale(kSlowMotionScale);

    float armourLeft = group && group->isBoss ? kBossArmourTimeout : kArmourTimeout;
    while (group && group->object().getComponentInChildren<EnemyArmour>() && armourLeft > 0) {
        co_await realWait(kArmourPoll);
        armourLeft -= kArmourPoll;
    }
    const bool lost = gameManager() && gameManager()->state() == GameState::Lose;
    // Below zero means the time limit is used up. The armour is then broken by force and the group
    // ends without a cutting window; a lost level skips this and takes the normal path.
    if (armourLeft < 0 && !lost) {
        if (group)
            for (EnemyArmour* armour : group->object().getComponentsInChildren<EnemyArmour>()) {
                // Ten times the points left, for example 30 for armour with 3, leaves a wide
                // margin for breaking it in one blow.
                armour->takeDamage(kForcedArmourDamageFactor * armour->pointsLeft(), true);
                if (auto* body = armour->object().getComponentInParent<BakeMesh>())
                    body->bakeBody();
            }
        finishGroup(group.get());
        // The ninja already walks, but unforced warps stay blocked for another half second.
        co_await realWait(kAfterDropWait);
        warpsBlocked_ = false;
        co_return;
    }

    // Later assignments override earlier ones, so their order is the priority: a diced trap beats
    // a boss group, which beats a boss level, then the tutorial, then the group count. The
    // chainsaw adds to whichever won, so a diced trap there waits 1.4 + 0.3 = 1.7 seconds.
    float wait = sceneGroupCount() == 1 ? kSingleGroupWait : kGroupWait;
    const bool tutorial = object().world().findComponent<GuidedTutorial>() != nullptr;
    if (tutorial) {
        wait = kTutorialWait;
        // The first tutorial group waits for its first cuts to fall apart.
        const double until = engine().time().unscaledTime() + kTutorialPiecesTimeout;
        // The wait ends at the fifth rigidbody below the group, or after 5 unscaled seconds
        // without it.
        while (group && engine().time().unscaledTime() < until &&
               group->object().getComponentsInChildren<Rigidbody>().size() <=
                   kTutorialPiecesToWaitFor)
            co_await nextFrame();
    }
    if (gameManager() && gameManager()->isBoss) wait = kBossLevelWait;
    if (group && group->isBoss) wait = kBossGroupWait;
    if (group && group->wasTrapDiced()) wait = kExplosionWait;
    if (gameManager() && gameManager()->isChainsaw) wait += kChainsawExtra;
    // Opened only once the length is final, so that the countdown matches the wait below.
    if (auto* window = CuttingWindowCountdown::instance.get()) window->open(wait);
    co_await realWait(wait);
    // Exactly two full stars earn another 0.8 seconds; more than two already pass the perfect-kill
    // test. The countdown is extended by the same amount to stay in step.
    if (!tutorial && SliceStarRow::instance &&
        SliceStarRow::instance->fullStars == kFullStarsForExtraWait) {
        if (auto* window = CuttingWindowCountdown::instance.get())
            window->extend(kFullStarExtraWait);
        co_await realWait(kFullStarExtraWait);
    }

    cuttingBlocked = true;
    Time& time = engine().time();
    // The delta time is itself scaled, so the ramp speeds up as it goes: from 0.1 it nears 1 in
    // about 0.23 real seconds. The limit of 0.25 counts scaled time. The loop stops before a step
    // would reach 1, and the exact value is set in finishGroup.
    for (float r = kRampSeconds; time.timeScale() + time.deltaTime() < 1;) {
        setTimeScale(time.timeScale() + time.deltaTime() * kRampRate);
        r -= time.deltaTime();
        co_await nextFrame();
        if (r <= 0) break;
    }
    finishGroup(group.get());
    co_await realWait(kAfterDropWait);
    cuttingBlocked = false;
    warpsBlocked_ = false;
}

// Walking is entered, and the agent switched on with it, before the route advances.
void AttackController::finishGroup(EnemyGroup* group) {
    dropAll(kDropDelay);
    setTimeScale(1);
    if (routeWalker) routeWalker->advanceRoute(group);
}

void AttackController::dropAll(float delay) {
    updatePlayerState(PlayerState::Walking);
    startSequence(rewardExplosionShow());
    // Must follow the change to Walking, whose entry step sets the walk animation and would
    // replace this one.
    if (playerAnim) playerAnim->updateAnimState(playerAnim->streakExplosion);
    // Without a group the ninja still walks on and celebrates; only the drop and the key are
    // skipped.
    if (!attackedGroup) return;
    for (BodyDrop* body : attackedGroup->object().getComponentsInChildren<BodyDrop>(true)) {
        // The layer changes before the pieces are released, so that falling bodies no longer count
        // as targets.
        body->object().setLayer(layers::kUnhittable);
        body->dropPieces(delay);
    }
    if (auto* key = attackedGroup->object().getComponentInChildren<GemKey>()) key->collect();
}

Sequence AttackController::rewardExplosionShow() {
    // A scene with a single group shows no banner, however many stars are full.
    if (SliceStarRow::instance && SliceStarRow::instance->fullStars > kPerfectKillStars &&
        sceneGroupCount() > 1)
        if (LevelBanners* banner = LevelBanners::instance.get())
            banner->startSequence(banner->showPerfectKill());
    co_await waitSeconds(kRewardDelay);
    // Looked up after the delay and tested again before it is switched off, because the object may
    // disappear during either wait.
    SceneObject* burst = rewardExplosion.get();
    if (!burst) co_return;
    Transform& ninja = transform();
    // Detached so that the burst stays in place while the ninja walks on, 3 units ahead of where
    // it stood and 1.5 up.
    burst->transform().setParent(nullptr);
    burst->transform().setPosition(ninja.position() + ninja.forward() * kRewardForward +
                                   kUp * kRewardUp);
    burst->setActive(true);
    co_await waitSeconds(kRewardSeconds);
    if (rewardExplosion) rewardExplosion->setActive(false);
}

}  // namespace bw
