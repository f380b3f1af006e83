#pragma once

#include <vector>

#include "engine/anim/skinned_mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/ref.h"

namespace bw {

class SceneObject;

// Draws a skinned mesh posed by its bones. The pose is taken once per frame, after every update
// (animators, sequences, tweens and late updates of earlier components), and skinned on the CPU
// into a mesh in this object's space when first read (drawn, baked, measured): a run that draws
// nothing skins only what it reads. Submesh i is drawn with material slot i.
class SkinnedMeshRenderer : public Renderer {
public:
    void setSharedMesh(SkinnedMeshPtr mesh);
    const SkinnedMeshPtr& sharedMesh() const { return shared_; }

    // The bone objects in the order of the mesh's bone names.
    void setBones(std::vector<Transform*> bones);
    const std::vector<Ref<SceneObject>>& bones() const { return bones_; }
    // Finds each of the mesh's bones by name below `skeletonRoot`; false when one is missing.
    [[nodiscard]] bool bindBones(Transform& skeletonRoot);

    // The mesh in the pose last taken.
    const MeshPtr& mesh() const;
    // Poses the mesh from the bones as they are now.
    void skin();
    // Of the posed mesh, in this object's space.
    Bounds bounds() const;

    void collect(RenderCollector& out) override;

protected:
    void lateUpdate() override { poseBones(); }

private:
    void poseBones();
    void placeVertices() const;

    SkinnedMeshPtr shared_;
    std::vector<Ref<SceneObject>> bones_;
    MeshPtr posed_;
    std::vector<glm::mat4> skinMatrices_;  // of the pose last taken
    mutable bool verticesBehind_ = false;  // the posed mesh is not yet in that pose
};

}  // namespace bw
