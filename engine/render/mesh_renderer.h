#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/ref.h"

namespace bw {

class MeshFilter;

// Draws its object's MeshFilter mesh, submesh i with material slot i (the last slot serves any
// submesh beyond the slots).
class MeshRenderer : public Renderer {
public:
    void collect(RenderCollector& out) override;

private:
    Ref<MeshFilter> filter_;
    // World bounds are worked out from the mesh's bounds, kept until the mesh changes.
    MeshPtr boundsOf_;
    uint64_t boundsVersion_ = 0;
    Bounds localBounds_;
};

}  // namespace bw
