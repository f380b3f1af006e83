#pragma once

#include "engine/physics/collider.h"

namespace bw {

// A collider shaped by a mesh: its convex hull, or its triangles for static level geometry (with a
// rigidbody it is always the hull). Without a mesh of its own it takes its object's MeshFilter mesh
// when created. Edits of the mesh (a new version) reshape it.
class MeshCollider : public Collider {
public:
    MeshPtr mesh;
    bool convex = false;

    ColliderShape shape() const override;
    Bounds bounds() const override;

protected:
    void awake() override;
};

}  // namespace bw
