#pragma once

#include <vector>

#include "engine/camera/impulse.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class EnemyGroup;
class RouteWalker;

// Decides which virtual camera of the level is live in each phase and what it looks at.
class CameraController : public Component {
public:
    Ref<VirtualCamera> walkingCam;
    Ref<VirtualCamera> warpCam;
    Ref<VirtualCamera> slicingCam;
    Ref<VirtualCamera> menuCam;
    Ref<VirtualCamera> celebrationCam;
    Ref<VirtualCamera> bossShowcaseCam;
    Ref<ImpulseSource> impulseWalkingCam;
    Ref<ImpulseSource> impulseSlicingCam;
    Ref<TargetGroup> walkingTargetGroup;
    Ref<TargetGroup> slicingTargetGroup;
    Ref<TargetGroup> bossShowcaseTargetGroup;
    Ref<SceneObject> sliceLookAtTarget;
    // Slicing points sit on the enemies' baked meshes.
    bool isCreative = false;
    Ref<AttackController> attackController;
    Ref<RouteWalker> routeWalker;

    // The walking view, framing the ninja and (lightly) the current group.
    void switchToWalkingCam();
    // The warp wind-up.
    void switchToWarpCam();
    // The slicing view, framing the group's enemies against the ninja.
    void switchToSlicing(SceneObject* lookTarget, bool repeated);
    // The view after the victory wait.
    void switchToCelebrationCam();
    void aimCelebrationCamAtNinja();
    void disableMenuCam();
    // The kick of a warp's landing.
    void shakeCam();
    // A hit: five times harder while walking.
    void damageShakeCam();
    Sequence bossShowcaseSequence(Ref<SceneObject> lookAtTarg);

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    SceneObject* ninja() const;
    SceneObject* makeMarker(std::vector<Ref<SceneObject>>& markers, const glm::vec3& at,
                            Transform* parent);
    static void clearMarkers(std::vector<Ref<SceneObject>>& markers);
    // The walking view frames `group`'s enemies, lightly, with the ninja.
    void frameWalkingGroup(EnemyGroup& group);

    Ref<EnemyGroup> walkingGroup_;
    std::vector<Ref<SceneObject>> walkingMarkers_;
    std::vector<Ref<SceneObject>> slicingMarkers_;
    // A level without the walking view's parts is reported once, not at every return to walking.
    bool walkingViewFaultLogged_ = false;
};

}  // namespace bw
