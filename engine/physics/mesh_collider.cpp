/*
 * Takes a missing mesh from the object's MeshFilter on awake, then derives shape and bounds from
 * whichever mesh is held when they are asked for.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

void MeshCollider::awake() {
    if (mesh) return;
    if (MeshFilter* filter = object().getComponent<MeshFilter>()) mesh = filter->sharedMesh();
}

ColliderShape MeshCollider::shape() const {
    // No mesh gives a null pointer and version 0.
    return MeshShape{mesh.get(), mesh ? mesh->version : 0, convex};
}

Bounds MeshCollider::bounds() const {
    return mesh ? worldBounds(mesh->bounds()) : worldBounds({});
}

BW_REFLECT(MeshCollider) {
    type.base<Collider>();
    BW_FIELD(convex);
}

}  // namespace bw
