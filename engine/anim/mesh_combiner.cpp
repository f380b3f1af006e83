/*
 * Bakes the meshes drawn below an object into a single mesh on that object. combine() collects the
 * enabled renderers, and Merge appends their geometry in the object's local space, with one
 * submesh per distinct material. The result goes into the object's own filter and renderer, which
 * are added if absent, and the source renderers are then disabled so that nothing is drawn twice.
 */
#include "engine/anim/mesh_combiner.h"

#include <algorithm>

#include "engine/render/material_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {
namespace {

// materials[i] is the material of mesh.submeshes[i]; submeshFor grows both together to keep them
// paired.
struct Merge {
    Mesh mesh;
    std::vector<MaterialPtr> materials;
    bool uvs = false, colours = false;

    std::vector<uint32_t>& submeshFor(const MaterialPtr& material) {
        for (size_t i = 0; i < materials.size(); ++i)
            if (materials[i] == material) return mesh.submeshes[i];
        materials.push_back(material);
        return mesh.submeshes.emplace_back();
    }

    void add(const Mesh& part, const glm::mat4& toCombined, const MeshRenderer& renderer) {
        const auto first = uint32_t(mesh.positions.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toCombined)));
        const bool hasNormals = part.normals.size() == part.positions.size();
        for (size_t i = 0; i < part.positions.size(); ++i) {
            mesh.positions.push_back(glm::vec3(toCombined * glm::vec4(part.positions[i], 1)));
            const glm::vec3 n = hasNormals ? normalMatrix * part.normals[i] : glm::vec3(0, 1, 0);
            mesh.normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : n);
            // Fillers keep these arrays as long as the positions; combine() drops an array if no
            // part had real data for it.
            mesh.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0));
            mesh.colours.push_back(i < part.colours.size() ? part.colours[i] : glm::vec4(1));
        }
        uvs = uvs || !part.uvs.empty();
        colours = colours || !part.colours.empty();
        // A submesh beyond the last material uses the last one: three submeshes with two materials
        // take slots 0, 1, 1. The max avoids wrapping below zero when there are none.
        const size_t lastSlot = std::max<size_t>(renderer.materialCount(), 1) - 1;
        for (size_t s = 0; s < part.submeshes.size(); ++s) {
            std::vector<uint32_t>& out =
                submeshFor(renderer.drawnMaterial(std::min(s, lastSlot), defaultMaterial()));
            // Indices shift past the vertices already merged: 0, 1, 2 become 100, 101, 102 after
            // 100 vertices.
            for (uint32_t index : part.submeshes[s]) out.push_back(first + index);
        }
    }
};

}  // namespace

int MeshCombiner::combine() {
    Merge merge;
    std::vector<MeshRenderer*> merged;
    const glm::mat4 toLocal = transform().worldToLocal();
    for (MeshRenderer* renderer : object().getComponentsInChildren<MeshRenderer>()) {
        // Leaves out the object's own renderer, which shows the combined result, and those an
        // earlier run disabled.
        if (&renderer->object() == &object() || !renderer->enabled()) continue;
        auto* filter = renderer->object().getComponent<MeshFilter>();
        const MeshPtr mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh || mesh->positions.empty()) continue;
        merge.add(*mesh, toLocal * renderer->transform().localToWorld(), *renderer);
        merged.push_back(renderer);
    }
    if (merged.empty()) return 0;
    if (!merge.uvs) merge.mesh.uvs.clear();
    if (!merge.colours) merge.mesh.colours.clear();
    merge.mesh.changed();
    auto* filter = object().getComponent<MeshFilter>();
    if (!filter) filter = object().addComponent<MeshFilter>();
    filter->setSharedMesh(std::make_shared<Mesh>(std::move(merge.mesh)));
    auto* renderer = object().getComponent<MeshRenderer>();
    if (!renderer) renderer = object().addComponent<MeshRenderer>();
    renderer->sharedMaterials = merge.materials;
    for (MeshRenderer* r : merged) r->setEnabled(false);
    return int(merged.size());
}

BW_REFLECT(MeshCombiner) {
    BW_FIELD(combineOnStart);
    BW_OPERATION(combine);
}

}  // namespace bw
