/*
 * Answers ray casts and sphere overlaps from the Bullet world. Each query first syncs the scene,
 * so it sees transforms and fields changed since the last step, and then runs a collector that
 * Bullet calls back. Filtering happens twice: objects are passed or skipped whole by their layers,
 * then the single collider that was hit is checked, because a body may hold solids on several
 * layers.
 */
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/physics_scene.h"

namespace bw::physics_internal {

namespace {

// What a query asks of the colliders it meets.
struct QueryFilter {
    LayerMask mask;
    QueryTriggers triggers;

    // A cheap first look at an object: could any of its colliders pass?
    bool mayHit(const btCollisionObject* object) const {
        // A body passes if any of its layers is in the mask. With solids on layers 2 and 5 and a
        // mask of 5 it gets through, and `accepts` later refuses the solid on 2.
        if (object->getUserIndex() == kBodyObject)
            return (static_cast<const BodySlot*>(object->getUserPointer())->layers & mask.bits()) !=
                   0;
        if (object->getUserIndex() == kColliderObject)
            return accepts(*static_cast<const ColliderSlot*>(object->getUserPointer()));
        // Objects marked as neither kind are passed over.
        return false;
    }
    bool accepts(const ColliderSlot& s) const {
        return mask.contains(s.layer) && (!s.trigger || triggers == QueryTriggers::Collide);
    }
};

// Gathers the hits of one ray: just the nearest with `firstOnly`, otherwise each accepted one in
// the order Bullet meets them, which is not by distance.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const Ray& ray, float length, QueryFilter filter, bool firstOnly)
        : from_(toBullet(ray.origin)),
          to_(toBullet(ray.at(length))),
          length_(length),
          filter_(filter),
          firstOnly_(firstOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.mayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // Bullet names the child of a compound this way; own objects need no index.
        const int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1
                              ? r.m_localShapeInfo->m_triangleIndex
                              : -1;
        ColliderSlot* s = colliderAt(r.m_collisionObject, child);
        // Handing back the old fraction leaves the ray at its length, so a refused collider does
        // not hide what lies behind it.
        if (!s || !filter_.accepts(*s)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = s->collider;
        hit.rigidbody = s->body ? s->body->rigidbody : nullptr;
        hit.object = &s->collider->object();
        hit.point = toGlm(from_.lerp(to_, r.m_hitFraction));
        hit.normal = glm::normalize(toGlm(normal));
        // A fraction of 0.25 on a ray of length 20 is a distance of 5.
        hit.distance = r.m_hitFraction * length_;
        m_collisionObject = r.m_collisionObject;
        // The closest fraction is left alone here, or Bullet would skip the hits further on.
        if (!firstOnly_) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // The new fraction shortens the ray, so later hits can only be nearer and take this one's
        // place.
        hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::vector<RaycastHit> hits;

private:
    btVector3 from_, to_;
    float length_;
    QueryFilter filter_;
    bool firstOnly_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& query, QueryFilter filter)
        : query_(query), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.mayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The query sphere can arrive on either side.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == &query_ ? b : a;
        // A positive distance is a gap, not an overlap.
        if (point.getDistance() > 0) return 0;
        // A compound's child arrives as its own shape; own objects (meshes too) by their object.
        const btCollisionObject* object = other->getCollisionObject();
        auto* s = object->getUserIndex() == kColliderObject
                      ? colliderAt(object, 0)
                      : static_cast<ColliderSlot*>(other->getCollisionShape()->getUserPointer());
        // Two shapes may give several points, and a collider is listed once.
        if (s && filter_.accepts(*s) &&
            std::find(found.begin(), found.end(), s->collider) == found.end())
            found.push_back(s->collider);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& query_;
    QueryFilter filter_;
};

}  // namespace

// Clips the ray to the box around all objects, axis by axis, and returns the length worth casting
// or -1 for a miss. Without this a huge or infinite `maxDistance` would ruin the precision of the
// hit fractions.
float PhysicsScene::reach(const Ray& ray, float maxDistance) const {
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    float enter = 0, exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to these two faces never crosses them, and dividing would blow up; it
        // only has to start between them.
        if (std::abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return -1;
            continue;
        }
        // Which face comes first depends on the sign of the direction, so min and max sort them.
        // From -15 along +x into a box from -10 to 10 they are 5 and 25.
        const float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
    }
    // A little past the world's edge, so a collider lying on it is still crossed.
    return enter <= exit ? std::min(maxDistance, exit + 1) : -1;
}

std::vector<RaycastHit> PhysicsScene::castRay(const Ray& ray, float maxDistance, LayerMask mask,
                                              QueryTriggers triggers, bool firstOnly) {
    sync();
    const float length = reach(ray, maxDistance);
    // Covers a miss as well as a `maxDistance` of zero or less.
    if (length <= 0) return {};
    RayCollector collector(ray, length, {mask, triggers}, firstOnly);
    world_.rayTest(toBullet(ray.origin), toBullet(ray.at(length)), collector);
    return std::move(collector.hits);
}

std::vector<Collider*> PhysicsScene::overlapSphere(const glm::vec3& center, float radius,
                                                   LayerMask mask, QueryTriggers triggers) {
    sync();
    btSphereShape sphere(std::max(radius, 0.0f));
    // Lives on the stack and is never added to the world, so there is nothing to take out
    // afterwards.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    OverlapCollector collector(query, {mask, triggers});
    world_.contactTest(&query, collector);
    return std::move(collector.found);
}

}  // namespace bw::physics_internal
