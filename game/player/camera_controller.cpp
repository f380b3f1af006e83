#include "game/player/camera_controller.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/platform/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_group.h"
#include "game/pets/cutscene_manager.h"
#include "game/player/player_nav_mesh.h"

namespace bw {

namespace {

constexpr int kWalkingPriority = 69;
constexpr int kCelebrationPriority = 70;
// The enemies pull the walking view only slightly against the ninja's weight of 1.
constexpr float kWalkingEnemyWeight = 0.0176f;
constexpr float kWalkingMarkerRise = 1.7f;
constexpr float kCelebCamHeight = 2;
const glm::vec3 kCelebFollowOffset{-1.45f, 2.56f, 3.02f};

void setCameraActive(const Ref<VirtualCamera>& cam, bool active) {
    if (cam) cam->object().setActive(active);
}

bool gameStateIs(GameState state) {
    return GameManager::Instance && GameManager::Instance->State == state;
}

// Where the walking view looks for an enemy: the middle of its body, a little raised.
bool walkingPoint(SceneObject& enemy, glm::vec3& point) {
    auto* body = enemy.getComponentInChildren<Sliceable>();
    auto* collider = body ? body->object().getComponent<Collider>() : nullptr;
    if (!collider) return false;
    point = collider->bounds().center() + glm::vec3(0, kWalkingMarkerRise, 0);
    return true;
}

}  // namespace

void CameraController::awake() {
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

void CameraController::start() {
    SceneObject* player = ninja();
    if (walkingCam) walkingCam->lookAt = walkingCam->follow = player;
    for (const Ref<VirtualCamera>& cam : {warpCam, celebCam, menuCam})
        if (cam) cam->lookAt = cam->follow = player;
    if (slicingCam) slicingCam->follow = player;
    SwitchToWalkingCam(false);
}

SceneObject* CameraController::ninja() const {
    return PlayerNavMesh::Instance ? &PlayerNavMesh::Instance->object() : nullptr;
}

void CameraController::clearWalkingMarkers() {
    for (const Ref<SceneObject>& marker : walkingMarkers_)
        if (marker) marker->world().remove(marker.get());
    walkingMarkers_.clear();
}

void CameraController::SwitchToWalkingCam(bool /*forcedSwitch*/) {
    if (walkingCam) {
        walkingCam->priority = kWalkingPriority;
        setCameraActive(walkingCam, true);
    }
    setCameraActive(slicingCam, false);
    setCameraActive(warpCam, false);

    if (gameStateIs(GameState::Victory) || !PlayerNavMesh::Instance) return;
    EnemyGroup* group = PlayerNavMesh::Instance->GetMyEg();
    if (!group) return;
    if (!walkingCam || !walkingTargetGroup) {
        Log::error("something worng in walking cam");
        if (walkingCam) walkingCam->lookAt = ninja();
        return;
    }

    clearWalkingMarkers();
    walkingTargetGroup->members.clear();
    for (Transform* child : group->transform().children()) {
        SceneObject& enemy = child->object();
        if (enemy.name.find("Bomb") != std::string::npos || enemy.compareTag("Hostage")) continue;
        glm::vec3 point;
        if (!walkingPoint(enemy, point)) return;
        SceneObject* marker = object().world().createObject("Walking cam point");
        marker->transform().setPosition(point);
        walkingMarkers_.push_back(marker);
        walkingTargetGroup->add(marker, kWalkingEnemyWeight, 0);
    }
    walkingTargetGroup->add(ninja(), 1, 0);
    walkingCam->lookAt = &walkingTargetGroup->object();
}

void CameraController::SwitchToCelebCam() {
    if (celebCam) {
        setCameraActive(celebCam, true);
        celebCam->priority = kCelebrationPriority;
    }
    const GameManager* gm = GameManager::Instance.get();
    const bool endCutscene = CutsceneManager::Instance && CutsceneManager::Instance->levelEnd;
    if (!endCutscene && !(gm && (gm->onBossMainLoopLvl || gm->isBoss))) CelebCamLookAtSwitch();
    // The celebration framing of the win sequence, when it does not run its own.
    if (celebCam) {
        celebCam->followOffset = kCelebFollowOffset;
        Log::info("set it");
    }
    setCameraActive(walkingCam, false);
    setCameraActive(slicingCam, false);
    setCameraActive(warpCam, false);
}

void CameraController::CelebCamLookAtSwitch() {
    SceneObject* player = ninja();
    if (!celebCam || !player) {
        Log::error("Celebration camera has nothing to look at");
        return;
    }
    celebCam->transform().setPosition(player->transform().position() +
                                      glm::vec3(0, kCelebCamHeight, 0));
    celebCam->lookAt = celebCam->follow = player;
}

BW_REFLECT(CameraController) {
    type.field("walkingCam", &CameraController::walkingCam)
        .field("warpCam", &CameraController::warpCam)
        .field("slicingCam", &CameraController::slicingCam)
        .field("menuCam", &CameraController::menuCam)
        .field("celebCam", &CameraController::celebCam)
        .field("walkingTargetGroup", &CameraController::walkingTargetGroup)
        .operation("SwitchToCelebCam", &CameraController::SwitchToCelebCam)
        .operation("CelebCamLookAtSwitch", &CameraController::CelebCamLookAtSwitch);
}

}  // namespace bw
