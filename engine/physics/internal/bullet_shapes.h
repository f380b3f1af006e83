#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/physics/collider.h"

namespace bw::physics_internal {

// A collider's shape as Bullet takes it, scaled by its object's scale.
struct BulletShape {
    std::unique_ptr<btTriangleMesh> triangles;        // what a triangle-mesh shape reads
    std::unique_ptr<btCollisionShape> shape;          // null when there is nothing to collide with
    btTransform offset = btTransform::getIdentity();  // in the collider's unscaled frame
    float volume = 0;
    bool fellBackToHull = false;  // triangles were asked for where only a hull can move
};

// `allowTriangles` is false for shapes that a rigidbody moves: those collide as hulls.
BulletShape buildBulletShape(const ColliderShape& shape, const glm::vec3& scale,
                             bool allowTriangles);

}  // namespace bw::physics_internal
