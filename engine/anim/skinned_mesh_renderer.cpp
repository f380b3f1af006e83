/*
 * Deforms a mesh on the CPU to follow its bones, in two stages. poseBones() works out one matrix
 * per bone and marks the vertices as out of date; placeVertices() does the costly part when
 * mesh(), bounds() or collect() first needs the result. The vertices go into posed_, this
 * renderer's own copy, so the shared bind mesh is never written. The mesh must be set before
 * bindBones(), which takes the bone names from it.
 */
#include "engine/anim/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/platform/base/frame_trace.h"
#include "engine/render/frustum.h"
#include "engine/render/material_description.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {
namespace {

// Searches depth first and counts the root itself, so the first of several objects with the same
// name wins.
Transform* findBelow(Transform& root, const std::string& name) {
    if (root.object().name == name) return &root;
    for (Transform* child : root.children())
        if (Transform* found = findBelow(*child, name)) return found;
    return nullptr;
}

}  // namespace

void SkinnedMeshRenderer::setSharedMesh(SkinnedMeshPtr mesh) {
    shared_ = std::move(mesh);
    posed_ = shared_ ? std::make_shared<Mesh>(shared_->mesh) : nullptr;
    // Forgetting the old matrices makes the next poseBones() see a change. Until then the copy
    // shows the bind pose. The bones are kept, so a mesh with another bone order needs binding
    // again.
    skinMatrices_.clear();
    verticesBehind_ = false;
}

void SkinnedMeshRenderer::setBones(std::vector<Transform*> bones) {
    bones_.clear();
    // A null bone keeps its place as an empty entry, because the indices must match the mesh's
    // bind poses.
    for (Transform* bone : bones) bones_.emplace_back(bone ? &bone->object() : nullptr);
}

bool SkinnedMeshRenderer::bindBones(Transform& skeletonRoot) {
    if (!shared_) return false;
    std::vector<Transform*> found;
    // A missing bone does not end the search: the others are still bound, and the missing one
    // leaves an identity matrix in poseBones().
    bool all = true;
    for (const std::string& name : shared_->boneNames) {
        found.push_back(findBelow(skeletonRoot, name));
        all = all && found.back();
    }
    setBones(std::move(found));
    return all;
}

void SkinnedMeshRenderer::skin() {
    poseBones();
    placeVertices();
}

void SkinnedMeshRenderer::poseBones() {
    if (!shared_ || !posed_) return;
    const glm::mat4 toLocal = transform().worldToLocal();
    std::vector<glm::mat4> matrices(shared_->bindPoses.size(), glm::mat4(1));
    // Read from right to left: from the renderer's space at bind time into the bone's space, out
    // to the world, and back into the renderer's space as it is now. For a bone still in its bind
    // pose these cancel out and the vertices stay put.
    for (size_t b = 0; b < matrices.size() && b < bones_.size(); ++b)
        if (SceneObject* bone = bones_[b].get())
            matrices[b] = toLocal * bone->transform().localToWorld() * shared_->bindPoses[b];
    // A body standing still costs nothing.
    if (matrices == skinMatrices_) return;
    skinMatrices_ = std::move(matrices);
    verticesBehind_ = true;
}

void SkinnedMeshRenderer::placeVertices() const {
    // The flag is raised only after poseBones() has found both meshes, and setSharedMesh() lowers
    // it, so neither pointer is null below.
    if (!verticesBehind_) return;
    verticesBehind_ = false;
    TraceScope trace("skinning");
    const Mesh& bind = shared_->mesh;
    const bool hasNormals = bind.normals.size() == bind.positions.size();
    auto place = [&](size_t i, const glm::mat4& m, const glm::mat3& turn) {
        posed_->positions[i] = glm::vec3(m * glm::vec4(bind.positions[i], 1));
        if (!hasNormals) return;
        const glm::vec3 n = turn * bind.normals[i];
        const float length = glm::length(n);
        // Blending bones turned in opposite ways can shrink a normal to almost nothing; dividing
        // by that length would give garbage, so the bind normal is used.
        posed_->normals[i] = length > 1e-12f ? n / length : bind.normals[i];
    };
    // The vertex weights are not read in this case.
    if (skinMatrices_.size() == 1) {  // a rigid part: one matrix for every vertex
        const glm::mat3 turn(skinMatrices_[0]);
        for (size_t i = 0; i < bind.positions.size(); ++i) place(i, skinMatrices_[0], turn);
    } else {
        for (size_t i = 0; i < bind.positions.size(); ++i) {
            const VertexWeights& vw = shared_->weights[i];
            // A vertex weighted 0.75 to a bone that has not moved and 0.25 to one moved by 4 moves
            // by 1. The weights used must add up to 1, or the position is scaled about the
            // object's origin.
            glm::mat4 m(0);
            for (int k = 0; k < 4; ++k)
                if (vw.weights[k] > 0 && vw.bones[size_t(k)] < skinMatrices_.size())
                    m += skinMatrices_[vw.bones[size_t(k)]] * vw.weights[k];
            place(i, m, glm::mat3(m));
        }
    }
    posed_->changed();
}

// Each new pose is written into the same Mesh, so a caller who wants to keep a pose must copy it.
const MeshPtr& SkinnedMeshRenderer::mesh() const {
    placeVertices();
    return posed_;
}

Bounds SkinnedMeshRenderer::bounds() const {
    placeVertices();
    return posed_ ? posed_->bounds() : Bounds{};
}

void SkinnedMeshRenderer::collect(RenderCollector& out) {
    placeVertices();
    if (!posed_ || posed_->submeshes.empty()) return;
    const glm::mat4& model = transform().localToWorld();
    const Bounds world = transformBounds(bounds(), model);
    // Submeshes beyond the last material reuse it: three submeshes with two materials take slots
    // 0, 1 and 1. The max keeps a count of zero from wrapping round in the subtraction.
    const size_t lastSlot = std::max<size_t>(materialCount(), 1) - 1;
    for (size_t i = 0; i < posed_->submeshes.size(); ++i)
        out.add(*this, posed_, int(i), drawnMaterial(std::min(i, lastSlot), defaultMaterial()),
                model, world);
}

BW_REFLECT(SkinnedMeshRenderer) {
    type.base<Renderer>();
}

}  // namespace bw
