/*
 * Works out where a camera stands and looks whenever its state is computed, and writes the result
 * back to its transform. The plain camera places itself by its follow target, aims at its look-at
 * target or group, then is turned and backed off to fit the group's members. The free-look one
 * orbits instead and skips that fitting. A view passed in from outside can be backed off to fit
 * the same members without being turned.
 */
#include "engine/camera/virtual_camera.h"

#include <cmath>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/group_framing.h"
#include "engine/camera/target_group.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

namespace {

// Starts at 1 and counts up across all cameras, so a later enable gets the higher stamp and 0
// means never enabled.
uint64_t nextActivationStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}

}  // namespace

void VirtualCamera::onEnable() {
    activationStamp_ = nextActivationStamp();
}

bool VirtualCamera::isLive() const {
    for (CameraBrain* brain : engine().world().findComponents<CameraBrain>())
        if (brain->live() == this) return true;
    return false;
}

glm::vec3 VirtualCamera::lookPoint() const {
    if (!lookAt) return transform().position() + transform().forward();
    if (const auto* group = lookAt->getComponent<TargetGroup>(); group && !group->isEmpty())
        return group->center();
    return lookAt->transform().position();
}

CameraState VirtualCamera::lookFrom(const glm::vec3& position) const {
    CameraState s{position, transform().rotation(), fieldOfView};
    // Aimed from the given position, as the callers move the transform only afterwards.
    if (lookAt) s.rotation = lookRotation(lookPoint() - position);
    return s;
}

CameraState VirtualCamera::computeState(float) {
    glm::vec3 position = transform().position();
    if (follow) {
        const Transform& target = follow->transform();
        position = target.position() +
                   (offsetInTargetSpace ? target.rotation() * followOffset : followOffset);
    }
    CameraState s = lookFrom(position);
    // Needs the look rotation first, since the first back-off in frameGroupPoints() runs along it.
    if (const std::vector<FramedPoint> points = framedPoints(); !points.empty())
        s = frameGroupPoints(s, points, lens());
    transform().setPosition(s.position);
    transform().setRotation(s.rotation);
    return s;
}

std::vector<FramedPoint> VirtualCamera::framedPoints() const {
    std::vector<FramedPoint> points;
    const auto* group = lookAt ? lookAt->getComponent<TargetGroup>() : nullptr;
    if (!frameGroup || !group) return points;
    for (const TargetGroupMember& m : group->members) {
        if (!m.target || m.weight <= 0) continue;
        // Left out of the fitting only; it still weighs in the group's centre.
        if (!frameFollowTarget && m.target == follow) continue;
        points.push_back({m.target->transform().position(), m.radius});
    }
    return points;
}

CameraState VirtualCamera::keepFramed(const CameraState& view) const {
    const std::vector<FramedPoint> points = framedPoints();
    return points.empty() ? view : backOffToFrame(view, points, lens());
}

CameraState FreeLookCamera::computeState(float unscaledDelta) {
    xAxisValue += std::clamp(xAxisInput, -1.0f, 1.0f) * xAxisMaxSpeed * unscaledDelta;
    // Keeps the sign: 370 becomes 10 and -370 becomes -10, the same headings, while the value
    // stays small enough for float precision.
    xAxisValue = std::fmod(xAxisValue, 360.0f);
    const glm::vec3 center = follow ? follow->transform().position() : transform().position();
    // In world axes: at 0 degrees the camera stands on the -z side of the centre, however the
    // target is turned.
    const glm::vec3 around = quatFromEuler({0, xAxisValue, 0}) * glm::vec3(0, 0, -orbitRadius);
    const glm::vec3 position = center + around + glm::vec3(0, orbitHeight, 0);
    CameraState s{position, lookRotation(center - position), fieldOfView};
    // A look-at target overrides the default of facing the orbit's centre.
    if (lookAt) s = lookFrom(position);
    transform().setPosition(s.position);
    transform().setRotation(s.rotation);
    return s;
}

BW_REFLECT(VirtualCamera) {
    BW_FIELD(priority);
    BW_FIELD(follow);
    BW_FIELD(followOffset);
    BW_FIELD(offsetInTargetSpace);
    BW_FIELD(lookAt);
    BW_FIELD(fieldOfView);
    BW_FIELD(frameGroup);
    BW_FIELD(framePadding);
    BW_FIELD(safeArea);
    BW_FIELD(frameFollowTarget);
    BW_FIELD(listensToImpulses);
}

BW_REFLECT(FreeLookCamera) {
    type.base<VirtualCamera>();
    BW_FIELD(xAxisValue);
    BW_FIELD(xAxisMaxSpeed);
    BW_FIELD(xAxisInput);
    BW_FIELD(orbitRadius);
    BW_FIELD(orbitHeight);
}

}  // namespace bw
