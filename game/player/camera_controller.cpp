/*
 * Chooses which virtual camera shows the ninja and what that camera looks at. The walking, warp
 * and slicing views are switched by activating one camera and deactivating the others, while the
 * celebration, menu and boss views also work through priorities. Walking and slicing aim at target
 * groups, filled with marker objects parented to the enemies plus the ninja as a weighted member.
 * Each view keeps its own marker list, which is cleared together with its target group when the
 * view is framed anew. start must run before slicing can be framed, as it creates the look-at
 * object.
 */
#include "game/player/camera_controller.h"

#include <string>

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/platform/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "game/core/game_manager.h"
#include "game/core/unpaused_wait.h"
#include "game/cutscenes/cutscene_manager.h"
#include "game/enemies/armour_piece.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/enemy_weapon.h"
#include "game/enemies/projectile.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "game/player/win_sequence.h"
#include "game/slicing/bake_mesh.h"

namespace bw {

namespace {

// Lies one below the celebration and boss showcase priorities, so those views win while the
// walking camera is still active.
constexpr int kWalkingPriority = 69;
constexpr int kCelebrationPriority = 70;
constexpr int kBossShowcasePriority = 70;
constexpr int kBossShowcaseDonePriority = -100;
constexpr int kMenuDonePriority = -1;
// The enemies pull the walking view only slightly against the ninja's weight of 1.
constexpr float kWalkingEnemyWeight = 0.0176f;
constexpr float kWalkingMarkerRise = 1.7f;
constexpr float kSlicingEnemyWeight = 1;
constexpr float kSlicingEnemyRadius = 0.3f;
// The ninja's weight is the number of enemies less this, so the view stays between them.
constexpr float kSlicingNinjaWeightOffset = 0.3f;
constexpr float kSlicingNinjaRadius = 0.2f;
constexpr float kFallbackMarkerRise = 2;
constexpr float kBossMarkerRise = 2;
constexpr float kCelebrationCamHeight = 2;
const glm::vec3 kCelebrationFollowOffset{-1.45f, 2.56f, 3.02f};
const glm::vec3 kLandingKick{1, 0, 0};
constexpr float kWalkingHitForce = 5;
constexpr float kOtherHitForce = 1;
constexpr float kBossShowcaseSeconds = 2;
constexpr float kBossTargetRadius = 5;
constexpr float kCageRadius = 3;

void setCameraActive(const Ref<VirtualCamera>& cam, bool active) {
    if (cam) cam->object().setActive(active);
}

bool gameStateIs(GameState state) {
    return GameManager::instance && GameManager::instance->state() == state;
}

bool nameHasBomb(const SceneObject& o) {
    return o.name.find("Bomb") != std::string::npos;
}

// Where the walking view looks for an enemy: the middle of its body, a little raised.
bool walkingPoint(SceneObject& enemy, glm::vec3& point) {
    auto* body = enemy.getComponentInChildren<Sliceable>();
    auto* collider = body ? body->object().getComponent<Collider>() : nullptr;
    if (!collider) return false;
    point = collider->bounds().center() + glm::vec3(0, kWalkingMarkerRise, 0);
    return true;
}

// On a repeated switch only enemies that still have armour count, so the view narrows to those
// left to fight. Weapons, projectiles, loose armour pieces, hostages and bombs are left out.
bool slicingPointFor(SceneObject& enemy, bool repeated) {
    if (repeated && !enemy.getComponentInChildren<EnemyArmour>()) return false;
    if (enemy.getComponent<Projectile>() || enemy.getComponent<EnemyWeapon>() ||
        enemy.getComponent<ArmourPiece>())
        return false;
    return !enemy.compareTag("Hostage") && !nameHasBomb(enemy);
}

}  // namespace

void CameraController::awake() {
    // glm takes w first, so this is the identity rotation.
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    World& world = object().world();
    attackController = world.findComponent<AttackController>();
    routeWalker = world.findComponent<RouteWalker>();
    if (walkingCam) impulseWalkingCam = walkingCam->object().getComponent<ImpulseSource>();
    if (slicingCam) impulseSlicingCam = slicingCam->object().getComponent<ImpulseSource>();
}

void CameraController::start() {
    sliceLookAtTarget = object().world().createObject("Slice look-at target");
    SceneObject* player = ninja();
    if (walkingCam) walkingCam->lookAt = walkingCam->follow = player;
    for (const Ref<VirtualCamera>& cam : {warpCam, celebrationCam, menuCam})
        if (cam) cam->lookAt = cam->follow = player;
    // Gets no lookAt here, because switchToSlicing sets it once there is a group to frame.
    if (slicingCam) slicingCam->follow = player;
    switchToWalkingCam();
}

// Prefers the route walker's object and falls back to the attack controller's. It can be null when
// neither exists.
SceneObject* CameraController::ninja() const {
    if (RouteWalker::instance) return &RouteWalker::instance->object();
    return attackController ? &attackController->object() : nullptr;
}

// Markers are children of enemies and may have gone with them, so each Ref is tested before its
// removal.
void CameraController::clearMarkers(std::vector<Ref<SceneObject>>& markers) {
    for (const Ref<SceneObject>& marker : markers)
        if (marker) marker->world().remove(marker.get());
    markers.clear();
}

SceneObject* CameraController::makeMarker(std::vector<Ref<SceneObject>>& markers,
                                          const glm::vec3& at, Transform* parent) {
    SceneObject* marker = object().world().createObject("Camera point", parent);
    // Set after parenting and in world space, so the parent's own position does not shift the
    // marker.
    marker->transform().setPosition(at);
    markers.push_back(marker);
    return marker;
}

// Switches the cameras first and frames second, so an early return below still leaves the walking
// view on, with its previous aim.
void CameraController::switchToWalkingCam() {
    if (walkingCam) {
        walkingCam->priority = kWalkingPriority;
        setCameraActive(walkingCam, true);
    }
    setCameraActive(slicingCam, false);
    setCameraActive(warpCam, false);

    if (gameStateIs(GameState::Victory) || !RouteWalker::instance) return;
    EnemyGroup* group = RouteWalker::instance->currentGroup();
    if (!group) return;
    if (!walkingCam || !walkingTargetGroup) {
        Log::debug("something worng in walking cam");
        // This method runs again after each warp and fight, so the warning is given once only.
        if (!walkingViewFaultLogged_) {
            const std::string framed = "group \"" + group->object().name + "\"";
            Log::warning("Walking camera: the level has no walkingCam or walkingTargetGroup, so " +
                         framed + " is not framed");
        }
        walkingViewFaultLogged_ = true;
        if (walkingCam) walkingCam->lookAt = ninja();
        return;
    }

    frameWalkingGroup(*group);
}

void CameraController::lateUpdate() {
    // The route moved on to a group the walking view was never pointed at (the next switch to
    // walking comes only at the end of a group): its markers would pull the view back to the
    // pieces of the last one.
    if (!walkingCam || !walkingTargetGroup || !RouteWalker::instance) return;
    if (!walkingCam->object().activeInHierarchy() || gameStateIs(GameState::Victory)) return;
    EnemyGroup* group = RouteWalker::instance->currentGroup();
    // Comparing with the remembered group means the markers are rebuilt once per group, not on
    // every frame.
    if (group && group != walkingGroup_.get()) frameWalkingGroup(*group);
}

// Needs walkingCam and walkingTargetGroup to be set; both callers check that first.
void CameraController::frameWalkingGroup(EnemyGroup& group) {
    walkingGroup_ = &group;
    clearMarkers(walkingMarkers_);
    // The members refer to the markers just removed, so both lists have to be emptied together.
    walkingTargetGroup->members.clear();
    for (Transform* child : group.transform().children()) {
        SceneObject& enemy = child->object();
        if (nameHasBomb(enemy) || enemy.compareTag("Hostage")) continue;
        glm::vec3 point;
        // Markers ride on their enemy, so a chaser on the run stays framed. A child with no body
        // to frame (a dropped weapon) ends the list; the ninja still
        // anchors the view, or it would swing to the group object's own position.
        if (!walkingPoint(enemy, point)) {
            Log::debug("Walking cam stops at " + enemy.name);
            break;
        }
        walkingTargetGroup->add(makeMarker(walkingMarkers_, point, &enemy.transform()),
                                kWalkingEnemyWeight, 0);
    }
    walkingTargetGroup->add(ninja(), 1, 0);
    walkingCam->lookAt = &walkingTargetGroup->object();
}

void CameraController::switchToWarpCam() {
    setCameraActive(walkingCam, false);
    setCameraActive(slicingCam, false);
    setCameraActive(warpCam, true);
}

// Brings up the slicing view and frames the route's group. A plain call while that view is already
// on changes nothing; a repeated one goes on and frames again with the enemies still armoured.
void CameraController::switchToSlicing(SceneObject* lookTarget, bool repeated) {
    if (slicingCam && slicingCam->object().activeSelf() && !repeated) return;
    setCameraActive(walkingCam, false);
    setCameraActive(warpCam, false);
    setCameraActive(slicingCam, true);
    if (!lookTarget || !sliceLookAtTarget) return;
    sliceLookAtTarget->transform().setPosition(lookTarget->transform().position());

    EnemyGroup* group = RouteWalker::instance ? RouteWalker::instance->enemyGroup.get() : nullptr;
    if (!group || !slicingCam || !slicingTargetGroup) return;
    std::vector<SceneObject*> points;
    for (Transform* child : group->transform().children())
        if (slicingPointFor(child->object(), repeated)) points.push_back(&child->object());
    // Leaves before anything is cleared, so the earlier framing stays when no enemy qualifies.
    if (points.empty()) return;

    const bool boss = (GameManager::instance && GameManager::instance->isBoss) ||
                      (attackController && attackController->attackedGroup &&
                       attackController->attackedGroup->isBoss);
    // For these groups the marker goes to the baked mesh's own position rather than to its
    // collider.
    const bool onBakedMesh = isCreative || group->behaviour == EnemyGroupBehaviour::Flying;
    clearMarkers(slicingMarkers_);
    slicingTargetGroup->members.clear();
    for (SceneObject* enemy : points) {
        auto* baked = enemy->getComponentInChildren<BakeMesh>();
        glm::vec3 at;
        if (onBakedMesh && baked) {
            at = baked->transform().position();
        } else if (auto* shape =
                       baked ? baked->object().getComponentInChildren<Collider>() : nullptr) {
            // One unit along the enemy's up axis above the collider's centre. Without a collider,
            // the next branch uses two units above the enemy's origin.
            at = shape->bounds().center() + enemy->transform().up();
        } else {
            Log::debug("SAFE GAURD IS CALLED!");
            at = enemy->transform().position() + kFallbackMarkerRise * enemy->transform().up();
        }
        // Replaces whatever point was chosen above: the centre of the skinned mesh, or the enemy's
        // position without one, raised by 2.
        if (boss) {
            auto* body = enemy->getComponentInChildren<Sliceable>();
            auto* skin =
                body ? body->object().getComponentInChildren<SkinnedMeshRenderer>() : nullptr;
            at = skin ? skin->bounds().center() : enemy->transform().position();
            at.y += kBossMarkerRise;
        }
        slicingTargetGroup->add(makeMarker(slicingMarkers_, at, &enemy->transform()),
                                kSlicingEnemyWeight, kSlicingEnemyRadius);
    }
    // Three enemies weigh 3 together and the ninja 2.7, about 47 percent, so the view centres
    // slightly towards the enemies. A single enemy leaves the ninja 0.7.
    slicingTargetGroup->add(ninja(), float(points.size()) - kSlicingNinjaWeightOffset,
                            kSlicingNinjaRadius);
    slicingCam->lookAt = &slicingTargetGroup->object();
}

// The celebration camera is turned on before the other three are turned off.
void CameraController::switchToCelebrationCam() {
    if (celebrationCam) {
        setCameraActive(celebrationCam, true);
        celebrationCam->priority = kCelebrationPriority;
    }
    const GameManager* gm = GameManager::instance.get();
    const bool endCutscene = CutsceneManager::instance && CutsceneManager::instance->levelEnd;
    // With an end cutscene or a boss level the camera keeps the aim it already has. The follow
    // offset below is still applied.
    if (!endCutscene && !(gm && (gm->hasLevelBoss() || gm->isBoss))) aimCelebrationCamAtNinja();
    // The hoverboard escape frames itself.
    const bool boardEscapes = WinSequence::instance && WinSequence::instance->isActive;
    if (celebrationCam && !boardEscapes) {
        celebrationCam->followOffset = kCelebrationFollowOffset;
        Log::debug("set it");
    }
    setCameraActive(walkingCam, false);
    setCameraActive(slicingCam, false);
    setCameraActive(warpCam, false);
}

void CameraController::aimCelebrationCamAtNinja() {
    SceneObject* player = ninja();
    if (!celebrationCam || !player) {
        Log::warning(
            "Celebration camera not aimed: the level has no celebration camera or no ninja");
        return;
    }
    celebrationCam->transform().setPosition(player->transform().position() +
                                            glm::vec3(0, kCelebrationCamHeight, 0));
    celebrationCam->lookAt = celebrationCam->follow = player;
}

// Lowering the priority to -1 is enough to let the walking camera at 69 take over; the menu camera
// stays active.
void CameraController::disableMenuCam() {
    if (menuCam) menuCam->priority = kMenuDonePriority;
}

// Uses the walking camera's impulse source, which suits the landing because startFlight has
// already switched to that camera.
void CameraController::shakeCam() {
    if (impulseWalkingCam) impulseWalkingCam->generateImpulseWithVelocity(kLandingKick);
}

// Force 5 while walking, and 1 in any other state or when there is no attack controller.
void CameraController::damageShakeCam() {
    if (!impulseSlicingCam) return;
    const bool walking = attackController && attackController->state == PlayerState::Walking;
    impulseSlicingCam->generateImpulseWithForce(walking ? kWalkingHitForce : kOtherHitForce);
}

// Shows the boss, and the cage if the scene has one, for two seconds. The target is taken by value
// because the sequence outlives the call that starts it.
Sequence CameraController::bossShowcaseSequence(Ref<SceneObject> lookAtTarg) {
    if (bossShowcaseTargetGroup) {
        bossShowcaseTargetGroup->members.clear();
        if (lookAtTarg) bossShowcaseTargetGroup->add(lookAtTarg.get(), 1, kBossTargetRadius);
        if (SceneObject* cage = object().world().findObject("CageCutscenesLogic"))
            bossShowcaseTargetGroup->add(cage, 1, kCageRadius);
        else
            Log::warning(
                "Boss showcase: no \"CageCutscenesLogic\" object in the scene; the camera "
                "frames the boss only");
    }
    if (bossShowcaseCam) {
        bossShowcaseCam->priority = kBossShowcasePriority;
        if (bossShowcaseTargetGroup) bossShowcaseCam->lookAt = &bossShowcaseTargetGroup->object();
        bossShowcaseCam->follow = lookAtTarg.get();
    }
    // Waits in real time, so slow motion does not stretch the showcase.
    co_await waitUnpausedRealSeconds(kBossShowcaseSeconds);
    if (bossShowcaseCam) bossShowcaseCam->priority = kBossShowcaseDonePriority;
    // Reached even when the camera or the target group is missing, so the game manager is still
    // told that the showcase is over.
    if (GameManager::instance) GameManager::instance->endBossShowcase();
}

// The impulse sources, attackController and routeWalker are not listed, as awake looks them up
// itself.
BW_REFLECT(CameraController) {
    BW_FIELD(walkingCam);
    BW_FIELD(warpCam);
    BW_FIELD(slicingCam);
    BW_FIELD(menuCam);
    BW_FIELD(celebrationCam);
    BW_FIELD(bossShowcaseCam);
    BW_FIELD(walkingTargetGroup);
    BW_FIELD(slicingTargetGroup);
    BW_FIELD(bossShowcaseTargetGroup);
    BW_FIELD(isCreative);
    BW_OPERATION(switchToCelebrationCam);
    BW_OPERATION(aimCelebrationCamAtNinja);
    BW_OPERATION(disableMenuCam);
    BW_OPERATION(shakeCam);
    BW_OPERATION(damageShakeCam);
}

}  // namespace bw
