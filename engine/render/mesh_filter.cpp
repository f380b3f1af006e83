/*
 * Hands out a shape mesh shared between filters until mesh() swaps in a private copy for editing.
 */
#include "engine/render/mesh_filter.h"

#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"

namespace bw {

const MeshPtr& MeshFilter::sharedMesh() {
    if (!mesh_) mesh_ = sharedShapeMesh(shape);
    return mesh_;
}

void MeshFilter::setSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    // The new mesh may have other users, so the next mesh() call must copy it again.
    own_ = false;
}

Mesh& MeshFilter::mesh() {
    if (!own_) {
        const MeshPtr& shared = sharedMesh();
        mesh_ = shared ? std::make_shared<Mesh>(*shared) : std::make_shared<Mesh>();
        own_ = true;
    }
    return *mesh_;
}

BW_REFLECT(MeshFilter) {
    BW_FIELD(shape);
}

}  // namespace bw
