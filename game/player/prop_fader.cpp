/*
 * Clears the view from the camera to what it frames by lowering the alpha of whatever stands in
 * between. At start the props under the world's roots are gathered with one box each; after that
 * clearView does the work of a frame. It tests the line from the camera to each framed point
 * against each box, picks a target alpha and moves the current alpha toward it in real time. The
 * followed object takes the same fade, but with a fresh box and without its own point among the
 * targets.
 */
#include "game/player/prop_fader.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

namespace {

constexpr const char* kPropsLayer = "Props";
// A framed point this close to the followed object is the object itself.
constexpr float kOwnPointReach = 0.5f;  // metres

// The walk stops at the first object on the layer, so a prop nested in another prop fades as part
// of it and is not listed twice.
void collectProps(Transform& node, int layer, std::vector<SceneObject*>& out) {
    if (node.object().layer() == layer) {
        out.push_back(&node.object());
        return;
    }
    for (Transform* child : node.children()) collectProps(*child, layer, out);
}

}  // namespace

// Narrows the part of the line, from 0 to 1, that lies inside the box on each axis in turn. From x
// = 0 to x = 10 with a box from 4 to 6, enter becomes 0.4 and leave 0.6; if another axis allowed
// only 0.7 to 0.9, enter would pass leave and the line misses.
bool segmentCrossesBox(const glm::vec3& from, const glm::vec3& to, const Bounds& box) {
    const glm::vec3 d = to - from;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // The line hardly moves on this axis, so dividing by d would blow up; it is enough that
        // the start lies between the two faces.
        if (std::abs(d[axis]) < 1e-7f) {
            if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
            continue;
        }
        float t0 = (box.min[axis] - from[axis]) / d[axis];
        float t1 = (box.max[axis] - from[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// When nothing is drawn `out` is left untouched, so callers must test the result before using the
// box.
bool propBounds(SceneObject& prop, Bounds& out) {
    bool any = false;
    auto grow = [&](const Bounds& b) {
        out = any ? Bounds{glm::min(out.min, b.min), glm::max(out.max, b.max)} : b;
        any = true;
    };
    for (MeshRenderer* renderer : prop.getComponentsInChildren<MeshRenderer>()) {
        auto* filter = renderer->object().getComponent<MeshFilter>();
        if (!renderer->enabled() || !filter || !filter->sharedMesh()) continue;
        grow(transformBounds(filter->sharedMesh()->bounds(), renderer->transform().localToWorld()));
    }
    for (SkinnedMeshRenderer* skin : prop.getComponentsInChildren<SkinnedMeshRenderer>())
        if (skin->enabled())
            grow(transformBounds(skin->bounds(), skin->transform().localToWorld()));
    return any;
}

std::vector<SceneObject*> PropFader::propsIn(SceneObject& root) {
    std::vector<SceneObject*> out;
    const int layer = engine().content().layerFromName(kPropsLayer);
    if (layer >= 0) collectProps(root.transform(), layer, out);
    return out;
}

std::vector<glm::vec3> PropFader::framedPoints(const VirtualCamera& live, bool withCentre) {
    std::vector<glm::vec3> points;
    if (!live.lookAt) return points;
    const auto* group = live.lookAt->getComponent<TargetGroup>();
    // Without a group, or with an empty one, the look-at object itself is the single framed point.
    if (!group || group->isEmpty()) return {live.lookAt->transform().position()};
    if (withCentre) points.push_back(group->center());
    for (const TargetGroupMember& m : group->members)
        if (m.target && m.weight > 0) points.push_back(m.target->transform().position());
    return points;
}

void PropFader::start() {
    propsLayer_ = engine().content().layerFromName(kPropsLayer);
    if (propsLayer_ < 0) return;
    for (Transform* root : object().world().roots())
        for (SceneObject* prop : propsIn(root->object())) {
            // Scenery stands still: its box is taken once.
            Faded f{prop};
            // A prop with nothing drawn at this moment is left out for good, even if it shows a
            // mesh later.
            if (propBounds(*prop, f.box)) props_.push_back(f);
        }
}

void PropFader::clearView(const Camera& camera, const VirtualCamera& live, float unscaledDelta) {
    const glm::vec3 eye = camera.transform().position();
    const std::vector<glm::vec3> points = framedPoints(live, true);
    // The alpha change for this frame: with 0.15 s per full fade, a frame of 0.03 s gives 0.2, so
    // going from 1 to 0.2 takes four frames. The lower bound keeps a fade time of 0 from dividing
    // by zero.
    const float step = unscaledDelta / std::max(fadeSeconds, 1e-3f);
    for (Faded& f : props_)
        if (f.prop) fadeTowards(f, crossesAny(f.box, eye, points) ? fadedAlpha : 1, step);
    // The one the camera follows gives way too, when it stands in front of what is framed.
    if (follower_.prop.get() != live.follow.get()) {
        // The former target gets its full alpha back at once, because nothing would fade it in
        // after follower_ is replaced.
        if (follower_.prop) setAlpha(*follower_.prop, 1);
        follower_ = {live.follow};
    }
    if (!follower_.prop) return;
    std::vector<glm::vec3> others;
    const glm::vec3 own = follower_.prop->transform().position();
    // A line to the follower's own position would usually end inside its own box and keep it faded
    // all the time.
    for (const glm::vec3& p : framedPoints(live, false))
        if (glm::distance(p, own) > kOwnPointReach) others.push_back(p);
    // Taken anew each frame, since the follower moves, unlike the scenery.
    Bounds box;
    const bool blocking = propBounds(*follower_.prop, box) && crossesAny(box, eye, others);
    fadeTowards(follower_, blocking ? followerAlpha : 1, step);
}

bool PropFader::crossesAny(const Bounds& box, const glm::vec3& eye,
                           const std::vector<glm::vec3>& points) {
    return std::any_of(points.begin(), points.end(),
                       [&](const glm::vec3& p) { return segmentCrossesBox(eye, p, box); });
}

void PropFader::fadeTowards(Faded& f, float target, float step) {
    // Follows the target and not the current alpha, so isFaded turns true on the first frame of a
    // fade and false as soon as the way is clear, while the prop is still partly see-through.
    f.hiding = target < 1;
    const float next =
        f.alpha < target ? std::min(target, f.alpha + step) : std::max(target, f.alpha - step);
    // At rest the materials are not touched. The min and max above land exactly on the target, so
    // this test does become true.
    if (next == f.alpha) return;
    f.alpha = next;
    setAlpha(*f.prop, next);
}

bool PropFader::isFaded(const SceneObject& prop) const {
    return std::any_of(props_.begin(), props_.end(),
                       [&](const Faded& f) { return f.prop.get() == &prop && f.hiding; });
}

void PropFader::setAlpha(SceneObject& prop, float alpha) {
    auto fade = [alpha](Renderer& renderer) {
        for (size_t slot = 0; slot < renderer.materialCount(); ++slot) {
            // Back at full strength it draws its shared material again.
            if (alpha >= 1)
                renderer.setSharedMaterial(slot, renderer.sharedMaterial(slot));
            else
                renderer.material(slot).setAlpha(alpha);
        }
    };
    for (MeshRenderer* r : prop.getComponentsInChildren<MeshRenderer>(true)) fade(*r);
    for (SkinnedMeshRenderer* r : prop.getComponentsInChildren<SkinnedMeshRenderer>(true)) fade(*r);
}

BW_REFLECT(PropFader) {
    BW_FIELD(fadedAlpha);
    BW_FIELD(fadeSeconds);
    BW_FIELD(followerAlpha);
}

}  // namespace bw
