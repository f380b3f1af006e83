/*
 * Turns a list of points into a camera-facing ribbon mesh and submits it for drawing. The ribbon
 * is rebuilt on each collect because its shape depends on the camera position.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/render/material_description.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

namespace {

// Widths {0.1, 0.3} over four points read 0.1, 0.3, 0.3, 0.3.
template <class T>
T valueAt(const std::vector<T>& values, size_t i, const T& fallback) {
    return values.empty() ? fallback : values[std::min(i, values.size() - 1)];
}

}  // namespace

void LineRenderer::collect(RenderCollector& out) {
    scratch_.clear();
    // A loop of 4 points makes 5 steps, the last wrapping to index 0 with that point's width and
    // colour. Without points the body never runs, so the modulo never divides by zero.
    const size_t count = positions.size() + (loop && positions.size() > 2 ? 1 : 0);
    for (size_t k = 0; k < count; ++k) {
        const size_t i = k % positions.size();
        const glm::vec3 p = useWorldSpace ? positions[i] : transform().transformPoint(positions[i]);
        scratch_.push_back({p, valueAt(widths, i, 0.1f), valueAt(colours, i, glm::vec4(1))});
    }
    buildRibbon(scratch_, out.camera().position, *mesh_);
    if (mesh_->positions.empty()) return;
    // The points are already in world space, so the matrix is identity; the object's own would
    // transform them twice.
    out.add(*this, mesh_, 0, drawnMaterial(0, defaultEffectMaterial()), glm::mat4(1),
            mesh_->bounds(), true);
}

BW_REFLECT(LineRenderer) {
    type.base<Renderer>();
    BW_FIELD(positions);
    BW_FIELD(widths);
    BW_FIELD(colours);
    BW_FIELD(useWorldSpace);
    BW_FIELD(loop);
}

}  // namespace bw
