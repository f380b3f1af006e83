#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_shapes.h"
#include "engine/physics/rigidbody.h"

namespace bw::physics_internal {

class PhysicsScene;
struct BodySlot;

// What a Bullet collision object stands for (its user index; the user pointer is the slot).
enum ObjectTag : int { kColliderObject = 1, kBodyObject = 2 };

// The Bullet side of one collider in the physics world.
struct ColliderSlot {
    Collider* collider = nullptr;
    PhysicsScene* scene = nullptr;
    BodySlot* body = nullptr;  // the rigidbody it moves with; null when static
    enum class Placement { None, Solid, Own, Empty };
    // Solid: a child of the body's compound. Own: a collision object of its own (static colliders
    // and triggers). Empty: nothing to collide with (no mesh).
    Placement placement = Placement::None;

    BulletShape built;
    ColliderShape builtFrom;
    glm::vec3 builtScale{1};
    bool trigger = false;  // as built
    bool builtForBody = false;

    std::unique_ptr<btCollisionObject> own;
    glm::mat4 ownPlacedAt{0};  // the object's matrix when the own object was placed
    btTransform relative = btTransform::getIdentity();  // Solid: pose in the body object's frame

    int layer = 0;
    Transform* parent = nullptr;  // to notice a new parent
    size_t index = 0;             // in the scene's list
};

// What a rigidbody's fields were when they were last applied.
struct BodySettings {
    float mass = 0;
    bool useGravity = false;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float sleepThreshold = 0;
    bool operator==(const BodySettings&) const = default;
};

// The Bullet side of one rigidbody.
struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // The body's shape: the only solid's own, or the compound of them all, in this order.
    std::vector<ColliderSlot*> solids;
    // The shape Bullet's pairs of this body were made for; another one needs fresh pairs.
    const btCollisionShape* shapeOfPairs = nullptr;
    // The body's frame (centre of mass, principal axes) in its object's unscaled frame.
    btTransform centerOfMass = btTransform::getIdentity();
    btVector3 inertiaPerMass{1, 1, 1};
    BodySettings applied;
    bool settingsApplied = false;
    bool needsRebuild = true;
    uint32_t layers = 0;      // of its solids
    uint32_t collidable = 0;  // layers any of its solids collides with
    int group = 0;            // the rigidbody's collision group its pairs were made for
    glm::mat4 placedAt{0};    // the object's matrix when the body was last placed or written back
    glm::vec3 velocityBeforeStep{0};
    bool activeBeforeStep = false;
    size_t index = 0;

    bool dynamic() const { return !applied.isKinematic; }
};

}  // namespace bw::physics_internal
