#include "engine/camera/group_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/math.h"

namespace bw {

namespace {

// A point nearer than this in front of the camera would fill the view.
constexpr float kNearest = 0.6f;  // metres

struct SafeTangents {
    float left, bottom, right, top;  // tangents of the view angles to the safe area's edges
};

SafeTangents tangentsOf(const CameraState& view, const FramingLens& lens) {
    const float padding = std::max(1.0f, lens.padding);
    const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f) / padding;
    const float tanX = tanY * std::max(lens.aspect, 0.01f);
    const glm::vec4 ndc = lens.safeArea * 2.0f - 1.0f;
    return {ndc.x * tanX, ndc.y * tanY, ndc.z * tanX, ndc.w * tanY};
}

// How far back along the view the camera must go so `p` lies inside the safe tangents.
float backOffFor(const CameraState& view, const FramedPoint& p, const SafeTangents& safe) {
    const glm::vec3 local = glm::inverse(view.rotation) * (p.at - view.position);
    float d = kNearest + p.radius - local.z;
    if (safe.right > 0) d = std::max(d, (local.x + p.radius) / safe.right - local.z);
    if (safe.left < 0) d = std::max(d, (local.x - p.radius) / safe.left - local.z);
    if (safe.top > 0) d = std::max(d, (local.y + p.radius) / safe.top - local.z);
    if (safe.bottom < 0) d = std::max(d, (local.y - p.radius) / safe.bottom - local.z);
    return d;
}

CameraState backedOff(CameraState view, const std::vector<FramedPoint>& points,
                      const SafeTangents& safe) {
    float d = 0;
    for (const FramedPoint& p : points) d = std::max(d, backOffFor(view, p, safe));
    view.position -= (view.rotation * kForward) * d;
    return view;
}

// The middle of the points' angular box, as a direction in world space.
glm::vec3 boxCentreDirection(const CameraState& view, const std::vector<FramedPoint>& points) {
    glm::vec2 low{1e9f}, high{-1e9f};
    for (const FramedPoint& p : points) {
        const glm::vec3 local = glm::inverse(view.rotation) * (p.at - view.position);
        const glm::vec2 tangent = glm::vec2(local) / local.z;
        const float spread = p.radius / local.z;
        low = glm::min(low, tangent - spread);
        high = glm::max(high, tangent + spread);
    }
    const glm::vec2 mid = (low + high) * 0.5f;
    return view.rotation * glm::normalize(glm::vec3(mid, 1));
}

}  // namespace

CameraState frameGroupPoints(const CameraState& start, const std::vector<FramedPoint>& points,
                             const FramingLens& lens) {
    if (points.empty()) return start;
    const SafeTangents safe = tangentsOf(start, lens);
    // Every point in front first, so their angles mean something.
    CameraState view = backedOff(start, points, {-1e6f, -1e6f, 1e6f, 1e6f});

    const glm::vec3 d = boxCentreDirection(view, points);
    const float yaw = std::atan2(d.x, d.z);
    const float pitch = std::asin(glm::clamp(-d.y, -1.0f, 1.0f));
    const float safeMidX = std::atan((safe.left + safe.right) * 0.5f);
    const float safeMidY = std::atan((safe.bottom + safe.top) * 0.5f);
    view.rotation = quatFromEuler(glm::degrees(glm::vec3(pitch + safeMidY, yaw - safeMidX, 0)));
    return backedOff(view, points, safe);
}

CameraState backOffToFrame(const CameraState& start, const std::vector<FramedPoint>& points,
                           const FramingLens& lens) {
    return backedOff(start, points, tangentsOf(start, lens));
}

}  // namespace bw
