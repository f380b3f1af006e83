#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/collision_matrix.h"
#include "engine/physics/internal/collision_filter.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/joint_slot.h"
#include "engine/physics/internal/physics_slots.h"
#include "engine/physics/physics_world.h"

namespace bw::physics_internal {

// The Bullet world behind PhysicsWorld, and the colliders and bodies in it. Colliders and bodies
// join and leave at once; where they sit (which body, which compound) is worked out lazily, before
// the next step, query or rigidbody call.
class PhysicsScene {
public:
    explicit PhysicsScene(CollisionMatrix matrix);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void add(Collider& c);
    // `quietly`: no exits (the engine is tearing the scene down, its objects half gone).
    void remove(Collider& c, bool quietly);
    void add(Rigidbody& r);
    void remove(Rigidbody& r);
    void add(Joint& j);
    void remove(Joint& j);

    // Pending placements and body rebuilds carried out.
    void settle();
    // The Bullet world brought up to the scene as it is now: transforms, shapes, layers, fields.
    void sync();
    // Pending placements, then one body's field changes, before a rigidbody call works on it.
    void applyFields(BodySlot& b);
    void step(float dt);

    // Every hit along the ray, or only the nearest.
    std::vector<RaycastHit> castRay(const Ray& ray, float maxDistance, LayerMask mask,
                                    QueryTriggers triggers, bool firstOnly);
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                         QueryTriggers triggers);

    const CollisionMatrix& matrix() const { return matrix_; }
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

private:
    // The nearest body at or above the collider's object that is in the world.
    static BodySlot* bodyFor(const Collider& c);
    void place(ColliderSlot& s);
    void unplace(ColliderSlot& s);
    // Every collider looks for its body again (a body came or went, or a parent changed).
    void reattachAll();
    void markRebuild(BodySlot& b);
    void rebuild(BodySlot& b);
    void readd(BodySlot& b);
    void syncBody(BodySlot& b);
    void syncCollider(ColliderSlot& s);
    void moveOwn(ColliderSlot& s);
    void wakeTouching(const btCollisionObject& object);
    // Joints made, remade or taken out to match their bodies and fields.
    void syncJoint(JointSlot& j);
    void connect(JointSlot& j);
    void disconnect(JointSlot& j);
    void disconnectJointsOf(const BodySlot& b);
    // Bullet switches off a constraint that broke: it leaves the world for good.
    void takeOutBroken();
    void prepareBodies(float dt);
    void writeBack();
    // The clipped end of a ray: up to `maxDistance`, and no further than the world reaches.
    float reach(const Ray& ray, float maxDistance) const;

    CollisionMatrix matrix_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    CollisionFilter filter_{matrix_};
    ContactTracker contacts_{matrix_};
    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::vector<std::unique_ptr<JointSlot>> joints_;
    bool placementsDirty_ = false;   // new colliders wait to be placed
    bool attachmentsDirty_ = false;  // placed ones may belong to another body now
    bool rebuildsPending_ = false;
    std::vector<BodySlot*> writeBackOrder_;
};

}  // namespace bw::physics_internal
