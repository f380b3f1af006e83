#pragma once

#include "engine/scene/component.h"

namespace bw {

// Merges the static meshes drawn below its object (active MeshFilter and MeshRenderer pairs)
// into one mesh on its own object, in its own space, with one submesh per material. The merged
// renderers are switched off, so the body draws (and is cut) as one piece.
class MeshCombiner : public Component {
public:
    bool combineOnStart = false;  // scene data

    // How many meshes were merged; with none, nothing changes.
    int combine();

protected:
    void start() override {
        if (combineOnStart) combine();
    }
};

}  // namespace bw
