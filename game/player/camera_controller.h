#pragma once

#include <vector>

#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// Decides which virtual camera of the level is live in each phase and what it looks at.
class CameraController : public Component {
public:
    Ref<VirtualCamera> walkingCam;
    Ref<VirtualCamera> warpCam;
    Ref<VirtualCamera> slicingCam;
    Ref<VirtualCamera> menuCam;
    Ref<VirtualCamera> celebCam;
    Ref<TargetGroup> walkingTargetGroup;

    // The walking view, framing the ninja and (lightly) the current group.
    void SwitchToWalkingCam(bool forcedSwitch);
    // The view after the victory wait.
    void SwitchToCelebCam();
    void CelebCamLookAtSwitch();

protected:
    void awake() override;
    void start() override;

private:
    SceneObject* ninja() const;
    void clearWalkingMarkers();

    std::vector<Ref<SceneObject>> walkingMarkers_;
};

}  // namespace bw
