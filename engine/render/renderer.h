#pragma once

#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/render_frame.h"
#include "engine/scene/component.h"

namespace bw {

class RenderCollector;

// Base of everything drawn in the world: mesh renderers, particles, trails, lines. Holds one
// material slot per submesh. A slot's shared material may be used by many renderers; material()
// gives this renderer a copy of its own, so changes to it stay here.
class Renderer : public Component {
public:
    std::vector<MaterialPtr> sharedMaterials;  // scene data: "materials"
    bool receiveShadows = true;

    size_t materialCount() const { return sharedMaterials.size(); }
    MaterialPtr sharedMaterial(size_t slot = 0) const;
    // Swaps what the slot draws with; drops the slot's own copy.
    void setSharedMaterial(size_t slot, MaterialPtr material);
    // This renderer's copy of the slot's material, made on first use.
    Material& material(size_t slot = 0);
    // What the slot is drawn with now: its own copy if it has one, else the shared material; the
    // fallback when the slot is empty.
    MaterialPtr drawnMaterial(size_t slot, const MaterialPtr& fallback) const;

    ~Renderer() override;

    // Adds what this renderer draws this frame.
    virtual void collect(RenderCollector& out) = 0;

protected:
    // Subclasses that override these call them too: they put the renderer on the render list.
    void onEnable() override;
    void onDisable() override;

private:
    struct Instance {
        MaterialPtr from;  // the shared material it was copied from
        MaterialPtr copy;
    };
    std::vector<Instance> instances_;
};

// Gathers a frame's draws for the render system, dropping what the camera cannot see.
class RenderCollector {
public:
    RenderCollector(RenderFrame& frame, const glm::mat4& viewProjection);

    const CameraView& camera() const { return frame_.camera; }
    // One submesh (an index into the mesh's submeshes: BW_ASSERT); its world bounds decide
    // culling and sorting.
    void add(const Renderer& source, const MeshPtr& mesh, int submesh, const MaterialPtr& material,
             const glm::mat4& model, const Bounds& worldBounds, bool twoSided = false);
    int culled() const { return culled_; }

private:
    RenderFrame& frame_;
    Frustum frustum_;
    int culled_ = 0;
};

}  // namespace bw
