#pragma once

#include <vector>

#include "engine/anim/skinned_mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/ref.h"

namespace bw {

class SceneObject;

// Draws a skinned mesh posed by its bones. The pose is skinned on the CPU once per frame, after
// every update (animators, sequences, tweens and late updates of earlier components), into a mesh
// in this object's space; submesh i is drawn with material slot i.
class SkinnedMeshRenderer : public Renderer {
public:
    void setSharedMesh(SkinnedMeshPtr mesh);
    const SkinnedMeshPtr& sharedMesh() const { return shared_; }

    // The bone objects in the order of the mesh's bone names.
    void setBones(std::vector<Transform*> bones);
    const std::vector<Ref<SceneObject>>& bones() const { return bones_; }
    // Finds each of the mesh's bones by name below `skeletonRoot`; false when one is missing.
    bool bindBones(Transform& skeletonRoot);

    // The posed mesh, as last skinned.
    const MeshPtr& mesh() const { return posed_; }
    // Poses the mesh from the bones as they are now.
    void skin();
    // Of the posed mesh, in this object's space.
    Bounds bounds() const { return posed_ ? posed_->bounds() : Bounds{}; }

    void collect(RenderCollector& out) override;

protected:
    void lateUpdate() override { skin(); }

private:
    SkinnedMeshPtr shared_;
    std::vector<Ref<SceneObject>> bones_;
    MeshPtr posed_;
    std::vector<glm::mat4> skinMatrices_;  // of the last skinning
};

}  // namespace bw
