/*
 * Provides the camera's matrices and converts between pixels and world space. Enabled cameras
 * register in a static list that main() searches by tag. Projecting to the screen uses cached
 * matrices, while the opposite direction builds a view ray from the field of view and aspect, with
 * no matrix inverse.
 */
#include "engine/scene/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

namespace {

// Handles, because a world that ends tears its objects down without disable hooks.
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

void Camera::onEnable() {
    enabledCameras().emplace_back(this);
}

void Camera::onDisable() {
    // Also drops handles whose camera is gone, not just this one.
    std::erase_if(enabledCameras(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::main() {
    auto& cameras = enabledCameras();
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
    // The list is in enabling order, so with several tagged cameras the one enabled earliest is
    // returned.
    for (const Ref<Camera>& c : cameras)
        if (c->object().compareTag("MainCamera")) return c.get();
    return nullptr;
}

float Camera::aspect() const {
    const Screen& s = engine().screen();
    // With no screen height yet, a portrait 9:16 shape stands in and avoids a division by zero.
    return s.height > 0 ? float(s.width) / float(s.height) : 9.0f / 16.0f;
}

const Camera::Matrices& Camera::matrices() const {
    const Transform& t = transform();
    const glm::vec4 lens{fieldOfView, aspect(), nearClip, farClip};
    Matrices& m = matrices_;
    // The lens includes the aspect, so resizing the screen also remakes the matrices. The returned
    // reference points at the cache, and a later call may overwrite what it shows.
    if (m.world == t.localToWorld() && m.lens == lens) return m;
    m.world = t.localToWorld();
    m.lens = lens;
    m.position = t.position();
    m.forward = t.forward();
    m.view = glm::lookAtLH(m.position, m.position + m.forward, t.up());
    m.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), lens.y, nearClip, farClip);
    m.viewProjection = m.projection * m.view;
    return m;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const Matrices& m = matrices();
    const glm::vec4 clip = m.viewProjection * glm::vec4(world, 1);
    const float depth = glm::dot(world - m.position, m.forward);
    // A point in the camera's own plane has w near 0 and no place on the screen. Behind the camera
    // w is negative and x and y come out mirrored, so check the sign of z before using them.
    if (std::abs(clip.w) < 1e-7f) return {0, 0, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const Screen& s = engine().screen();
    // Maps -1..1 to pixels: ndc.x of 0.5 on a 1920 wide screen gives 1440.
    return {(ndc.x + 1) * 0.5f * float(s.width), (ndc.y + 1) * 0.5f * float(s.height), depth};
}

glm::vec3 Camera::viewportToWorldDirection(const glm::vec2& ndc) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the plane one unit ahead, where the top edge lies at tanHalf, about 0.577 for 60
    // degrees.
    const glm::vec3 local{ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1};
    return glm::normalize(transform().rotation() * local);
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    const Screen& s = engine().screen();
    const glm::vec2 ndc{2 * screen.x / float(s.width) - 1, 2 * screen.y / float(s.height) - 1};
    const glm::vec3 dir = viewportToWorldDirection(ndc);
    // `dir` has unit length; scale it so its component along forward is the depth.
    return transform().position() + dir * (screen.z / glm::dot(dir, transform().forward()));
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    const Screen& s = engine().screen();
    const glm::vec2 ndc{2 * screen.x / float(s.width) - 1, 2 * screen.y / float(s.height) - 1};
    const glm::vec3 dir = viewportToWorldDirection(ndc);
    // The ray starts on the near plane, not at the camera. A slanted direction must travel further
    // to reach it: near 0.3 with a dot product of 0.5 gives 0.6.
    const glm::vec3 origin =
        transform().position() + dir * (nearClip / glm::dot(dir, transform().forward()));
    return {origin, dir};
}

BW_REFLECT(Camera) {
    BW_FIELD(fieldOfView);
    BW_FIELD(nearClip);
    BW_FIELD(farClip);
    BW_FIELD(backgroundColour);
}

}  // namespace bw
