#pragma once

#include "engine/render/mesh.h"
#include "engine/render/shape_description.h"
#include "engine/scene/component.h"

namespace bw {

// The mesh of its object, either set by code (slicing, baking) or built from a shape in scene
// data. The shared mesh may be used by many filters; mesh() gives this filter a copy of its own.
class MeshFilter : public Component {
public:
    ShapeDesc shape;  // scene data; builds the shared mesh on first use

    const MeshPtr& sharedMesh();
    void setSharedMesh(MeshPtr mesh);
    // This filter's own copy, made on first use: changes to it reach no other filter.
    Mesh& mesh();

private:
    MeshPtr mesh_;
    bool own_ = false;
};

}  // namespace bw
