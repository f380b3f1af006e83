/*
 * Submits one draw per submesh with its material and world bounds, measuring the mesh again only
 * when its pointer or version differs from the last one measured.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/render/material_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

void MeshRenderer::collect(RenderCollector& out) {
    if (!filter_) filter_ = object().getComponent<MeshFilter>();
    if (!filter_) return;
    const MeshPtr& mesh = filter_->sharedMesh();
    if (!mesh || mesh->submeshes.empty()) return;
    if (boundsOf_ != mesh || boundsVersion_ != mesh->version) {
        localBounds_ = mesh->bounds();
        boundsOf_ = mesh;
        boundsVersion_ = mesh->version;
    }
    const glm::mat4& model = transform().localToWorld();
    const Bounds world = transformBounds(localBounds_, model);
    // The minimum of 1 keeps the unsigned subtraction from wrapping when there are no materials.
    // With two slots, submeshes 0, 1 and 2 use slots 0, 1 and 1.
    const size_t lastSlot = std::max<size_t>(materialCount(), 1) - 1;
    for (size_t i = 0; i < mesh->submeshes.size(); ++i)
        out.add(*this, mesh, int(i), drawnMaterial(std::min(i, lastSlot), defaultMaterial()), model,
                world);
}

BW_REFLECT(MeshRenderer) {
    type.base<Renderer>();
}

}  // namespace bw
