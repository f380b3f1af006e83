/*
 * Records where the object has been and turns those points into a ribbon. lateUpdate drops expired
 * points and adds a new one after enough travel; collect walks them from newest to oldest, puts
 * the current position in front and rebuilds the mesh for the collecting camera. Both rely on
 * points being appended in time order.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/render/material_description.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw {

namespace {

double now() {
    return engine().time().time();
}

}  // namespace

void TrailRenderer::clear() {
    points_.clear();
    lastAdded_ = transform().position();
}

void TrailRenderer::onEnable() {
    Renderer::onEnable();
    clear();
    // Seeds the trail at the starting place, which clear() has just stored in `lastAdded_`;
    // otherwise the first point would wait for minVertexDistance of travel.
    if (emitting) points_.push_back({lastAdded_, now()});
}

void TrailRenderer::forgetExpired(double t) {
    while (!points_.empty() && t - points_.front().born >= time) points_.pop_front();
}

void TrailRenderer::lateUpdate() {
    const double t = now();
    forgetExpired(t);
    const glm::vec3 p = transform().position();
    // Distance is measured from the last added point, not the last frame, so slow movement adds
    // up: at 0.02 a frame and a minimum of 0.05, the third frame adds a point.
    if (emitting && glm::distance(p, lastAdded_) >= minVertexDistance) {
        points_.push_back({p, t});
        lastAdded_ = p;
    }
}

size_t TrailRenderer::pointCount() const {
    const double t = now();
    // Being const, this counts live points instead of removing the expired ones.
    const auto live = size_t(std::count_if(points_.begin(), points_.end(),
                                           [&](const Point& p) { return t - p.born < time; }));
    if (live == 0) return 0;
    const bool head = emitting && transform().position() != points_.back().position;
    return live + (head ? 1 : 0);
}

RibbonPoint TrailRenderer::ribbonPoint(const glm::vec3& position, double age) const {
    // A lifetime of zero counts as fully aged, which avoids dividing by it. With the default
    // widths and time, age 0.1 gives f = 0.25 and width 0.225.
    const float f = time > 0 ? std::clamp(float(age / time), 0.0f, 1.0f) : 1.0f;
    return {position, glm::mix(startWidth, endWidth, f), colourGradient.evaluate(f)};
}

void TrailRenderer::collect(RenderCollector& out) {
    const double t = now();
    forgetExpired(t);
    scratch_.clear();
    const glm::vec3 head = transform().position();
    if (!points_.empty() && emitting && head != points_.back().position)
        scratch_.push_back(ribbonPoint(head, 0));
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        scratch_.push_back(ribbonPoint(it->position, t - it->born));
    buildRibbon(scratch_, out.camera().position, *mesh_);
    if (mesh_->positions.empty()) return;
    Bounds bounds = mesh_->bounds();
    // The points are already in world space, hence the identity matrix.
    out.add(*this, mesh_, 0, drawnMaterial(0, defaultEffectMaterial()), glm::mat4(1), bounds, true);
}

BW_REFLECT(TrailRenderer) {
    type.base<Renderer>();
    BW_FIELD(time);
    BW_FIELD(startWidth);
    BW_FIELD(endWidth);
    BW_FIELD(colourGradient);
    BW_FIELD(minVertexDistance);
    BW_FIELD(emitting);
    BW_OPERATION(clear);
}

}  // namespace bw
