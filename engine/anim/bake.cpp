/*
 * Turns a skinned renderer's current pose into a plain mesh, and can swap the renderer for
 * components that draw that mesh.
 */
#include "engine/anim/bake.h"

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace bw {

MeshPtr bake(SkinnedMeshRenderer& renderer) {
    renderer.skin();
    // A copy, so skinning the renderer again leaves the baked mesh alone; no mesh gives an empty
    // one.
    auto baked = std::make_shared<Mesh>(renderer.mesh() ? *renderer.mesh() : Mesh{});
    baked->changed();
    return baked;
}

MeshRenderer& replaceWithBakedMesh(SkinnedMeshRenderer& renderer) {
    SceneObject& o = renderer.object();
    MeshPtr baked = bake(renderer);
    auto* filter = o.getComponent<MeshFilter>();
    if (!filter) filter = o.addComponent<MeshFilter>();
    filter->setSharedMesh(std::move(baked));
    auto* meshRenderer = o.getComponent<MeshRenderer>();
    if (!meshRenderer) meshRenderer = o.addComponent<MeshRenderer>();
    meshRenderer->receiveShadows = renderer.receiveShadows;
    for (size_t slot = 0; slot < renderer.materialCount(); ++slot)
        meshRenderer->setSharedMaterial(slot, renderer.drawnMaterial(slot, nullptr));
    // Removal comes last because the mesh, shadow flag and materials are all read from the
    // renderer first.
    renderer.setEnabled(false);
    o.world().remove(&renderer);
    return *meshRenderer;
}

}  // namespace bw
