/*
 * Decides which Bullet objects may collide and finds the collider behind an object. Filtering has
 * two stages: needBroadphaseCollision compares whole objects by the union of their layers, and
 * leavesCollide then compares single solids inside compounds by their exact layers.
 */
#include "engine/physics/internal/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/internal/physics_scene.h"

namespace bw::physics_internal {

ColliderSlot* colliderAt(const btCollisionObject* object, int child) {
    switch (object->getUserIndex()) {
        case kColliderObject:
            return static_cast<ColliderSlot*>(object->getUserPointer());
        case kBodyObject: {
            const auto* body = static_cast<const BodySlot*>(object->getUserPointer());
            // A lone solid is the body's shape itself, with no compound around it, so the child
            // index is ignored.
            if (body->solids.size() == 1) return body->solids.front();
            return child >= 0 && size_t(child) < body->solids.size() ? body->solids[size_t(child)]
                                                                     : nullptr;
        }
        default:
            return nullptr;
    }
}

namespace {

// The defaults fit an object that is neither body nor collider: on all layers, with no body and in
// no group.
struct FilterInfo {
    uint32_t layers = ~0u;
    uint32_t collidable = ~0u;
    const void* body = nullptr;
    int group = 0;
};

FilterInfo infoOf(const btBroadphaseProxy* proxy, const CollisionMatrix& matrix) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodySlot*>(object->getUserPointer());
        return {b->layers, b->collidable, b, b->group};
    }
    if (object->getUserIndex() == kColliderObject) {
        const auto* s = static_cast<const ColliderSlot*>(object->getUserPointer());
        // Carries its body's address, so that a collider object and its own body are recognised as
        // belonging together.
        return {1u << s->layer, matrix.collidingWith(s->layer).bits(), s->body,
                s->body ? s->body->group : 0};
    }
    return {};
}

// Solids of a compound, one pair at a time; shapes without a slot (query shapes) always pass.
bool leavesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* sa = static_cast<const ColliderSlot*>(a->getUserPointer());
    const auto* sb = static_cast<const ColliderSlot*>(b->getUserPointer());
    return !sa || !sb || sa->scene->matrix().collides(sa->layer, sb->layer);
}

}  // namespace

CollisionFilter::CollisionFilter(const CollisionMatrix& matrix) : matrix_(matrix) {
    // These hooks are Bullet globals shared by every world, so leavesCollide takes the matrix from
    // a slot's scene rather than from this filter.
    gCompoundChildShapePairCallback = leavesCollide;
    gCompoundCompoundChildShapePairCallback = leavesCollide;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const FilterInfo ia = infoOf(a, matrix_);
    const FilterInfo ib = infoOf(b, matrix_);
    // At least one side needs a body, since two static objects have nothing to push apart. Parts
    // of one body, or of one nonzero group, are left out next.
    if (!ia.body && !ib.body) return false;
    if (ia.body && ia.body == ib.body) return false;
    if (ia.group != 0 && ia.group == ib.group) return false;
    // Testing one direction is enough, because setCollides keeps the matrix symmetric.
    return (ia.layers & ib.collidable) != 0;
}

}  // namespace bw::physics_internal
