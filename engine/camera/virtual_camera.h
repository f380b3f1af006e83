#pragma once

#include <cstdint>

#include <vector>

#include "engine/camera/camera_state.h"
#include "engine/camera/group_framing.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class SceneObject;

// A camera the rig can make live: the active one with the highest priority is (ties: the most
// recently activated). It follows a target at an offset and looks at a target; a look-at target
// with a TargetGroup is framed whole.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<SceneObject> follow;
    glm::vec3 followOffset{0, 3, -8};
    bool offsetInTargetSpace = false;  // turn the offset with the follow target
    Ref<SceneObject> lookAt;
    float fieldOfView = 60;
    // With a group to look at: turn toward the group and back off along the view until every
    // member lies inside `safeArea` (left, bottom, right, top of the viewport, 0 to 1; it must
    // hold the screen's centre).
    bool frameGroup = true;
    float framePadding = 1.1f;  // [>= 1]
    glm::vec4 safeArea{0, 0, 1, 1};
    // Off: the follow target may leave the safe area (the camera stands beside it anyway).
    bool frameFollowTarget = true;
    bool listensToImpulses = true;

    void setPriority(int p) { priority = p; }
    uint64_t activationStamp() const { return activationStamp_; }
    bool isLive() const;
    // The brain tells the camera the shape of the screen it is seen on.
    void setViewAspect(float aspect) { viewAspect_ = aspect; }

    // Where this camera wants to be now (without impulse shake).
    virtual CameraState computeState(float unscaledDelta);
    // `view` (a blend toward this camera) backed off until this camera's group is inside its
    // safe area.
    CameraState keepFramed(const CameraState& view) const;

protected:
    void onEnable() override;
    glm::vec3 lookPoint() const;
    // The members of the group it frames; none without one.
    std::vector<FramedPoint> framedPoints() const;
    FramingLens lens() const { return {viewAspect_, safeArea, framePadding}; }
    CameraState lookFrom(const glm::vec3& position) const;

private:
    uint64_t activationStamp_ = 0;
    float viewAspect_ = 1;  // width over height
};

// A camera orbiting its follow target; its horizontal axis turns at up to `xAxisMaxSpeed` degrees
// per second of real time in the direction of `xAxisInput` (a speed of 0 holds it).
class FreeLookCamera : public VirtualCamera {
public:
    float xAxisValue = 0;  // degrees around the target
    float xAxisMaxSpeed = 0;
    float xAxisInput = 1;  // -1 to 1
    float orbitRadius = 8;
    float orbitHeight = 3;

    CameraState computeState(float unscaledDelta) override;
};

}  // namespace bw
