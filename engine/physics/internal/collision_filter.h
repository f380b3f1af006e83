#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/collision_matrix.h"
#include "engine/physics/internal/physics_slots.h"

namespace bw::physics_internal {

// The slot of a collision object's leaf: an own object's collider, or the body's solid at `child`.
ColliderSlot* colliderAt(const btCollisionObject* object, int child);

// Which object pairs Bullet looks at: never two static ones, never two parts of one body or of one
// collision group, and only layers the matrix lets touch. A body stands for the layers of all its
// solids; the solids of a compound are told apart one by one through Bullet's child-pair hook,
// installed once.
class CollisionFilter : public btOverlapFilterCallback {
public:
    explicit CollisionFilter(const CollisionMatrix& matrix);
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const CollisionMatrix& matrix_;
};

}  // namespace bw::physics_internal
