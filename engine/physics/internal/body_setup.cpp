/*
 * Turns a rigidbody and its solid colliders into the state of a Bullet body. rebuildShape sets the
 * shape, the centre of mass, the inertia per unit of mass and the layer bits, while applySettings
 * compares the rigidbody's fields with those applied last. Both go through applyMass, which scales
 * the stored inertia by the mass, so the mass can change without a rebuild and the solids without
 * a change of settings.
 */
#include "engine/physics/internal/body_setup.h"

#include <algorithm>

#include "engine/physics/internal/bullet_math.h"
#include "engine/platform/base/assert.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_object.h"

namespace bw::physics_internal {

namespace {

// Bullet takes zero mass to mean static, so a dynamic body with a mass of 0 gets this instead.
constexpr float kMinimumMass = 1e-6f;

// Fields set by code are checked where the body takes them; scene data was checked at load.
bool usableFields(const Rigidbody& r) {
    return isFiniteAndNotNegative(r.mass) && isFiniteAndNotNegative(r.drag) &&
           isFiniteAndNotNegative(r.angularDrag) && isFinite(r.maxAngularVelocity) &&
           isFinite(r.sleepThreshold);
}

btVector3 freeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    // Bullet multiplies by these factors per axis: freezing only y gives (1, 0, 1).
    return {any(c & x) ? 0.0f : 1.0f, any(c & y) ? 0.0f : 1.0f, any(c & z) ? 0.0f : 1.0f};
}

void applyMass(BodySlot& b) {
    btRigidBody& body = *b.body;
    if (b.applied.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Zero mass marks a body static; a kinematic one must stay among the moving bodies.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = std::max(b.applied.mass, kMinimumMass);
        // Inertia grows in step with mass, so the value for unit mass only needs scaling: a mass
        // of 4 gives four times `inertiaPerMass`.
        body.setMassProps(mass, b.inertiaPerMass * mass);
        body.setCollisionFlags(
            body.getCollisionFlags() &
            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    }
    body.updateInertiaTensor();
}

}  // namespace

// The body's frame sits at the centre of mass, not at the object's origin, so the object's pose is
// followed by that offset.
btTransform bodyPoseOf(const BodySlot& b) {
    return poseOf(b.rigidbody->transform()) * b.centerOfMass;
}

void rebuildShape(BodySlot& b, const CollisionMatrix& matrix) {
    b.needsRebuild = false;
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    const btTransform toObject = poseOf(b.rigidbody->transform()).inverse();
    std::vector<btTransform> poses;
    std::vector<btScalar> masses;
    float volume = 0;
    for (ColliderSlot* s : b.solids) {
        // Taken without scale, because the built shape and its offset already contain it.
        s->relative = toObject * poseOf(s->collider->transform());
        poses.push_back(s->relative * s->built.offset);
        // Volumes serve as weights: solids of volume 1 and 3 get 0.25 and 0.75 of the mass. When
        // the total is about zero, each solid gets an equal share.
        masses.push_back(s->built.volume);
        volume += s->built.volume;
    }
    // Unit mass in total: the inertia found is per unit of mass.
    for (btScalar& m : masses) m = volume > 1e-9f ? m / volume : 1.0f / btScalar(masses.size());

    if (b.solids.size() == 1) {
        // One solid is the body's shape itself: no compound to walk in every contact test.
        b.centerOfMass = poses[0];
        b.solids[0]->built.shape->calculateLocalInertia(1, b.inertiaPerMass);
        b.body->setCollisionShape(b.solids[0]->built.shape.get());
    } else {
        b.centerOfMass = btTransform::getIdentity();
        b.inertiaPerMass = btVector3(1, 1, 1) / 6;  // a unit cube, for a body with no solids yet
        if (!b.solids.empty()) {
            // The principal axes are worked out from children placed in the object's frame, while
            // the body's compound needs them relative to the result, hence a temporary compound.
            btCompoundShape unshifted(false, int(b.solids.size()));
            for (size_t i = 0; i < b.solids.size(); ++i)
                unshifted.addChildShape(poses[i], b.solids[i]->built.shape.get());
            unshifted.calculatePrincipalAxisTransform(masses.data(), b.centerOfMass,
                                                      b.inertiaPerMass);
        }
        const btTransform fromBody = b.centerOfMass.inverse();
        // Children must go in the order of `b.solids`, since colliderAt uses a child's index to
        // find its solid.
        for (size_t i = 0; i < b.solids.size(); ++i)
            compound.addChildShape(fromBody * poses[i], b.solids[i]->built.shape.get());
        b.body->setCollisionShape(&compound);
    }

    // Unions over the solids: layers 3 and 5 give 8 + 32 = 40. They may let through a pair of
    // solids that should not touch, which leavesCollide then rejects for compounds.
    b.layers = 0;
    b.collidable = 0;
    for (ColliderSlot* s : b.solids) {
        b.layers |= 1u << s->layer;
        b.collidable |= matrix.collidingWith(s->layer).bits();
    }

    if (b.settingsApplied) applyMass(b);
    // A new centre of mass moves the body's frame even when the object stands still. Both
    // transforms are set, so nothing is interpolated from the old frame.
    const btTransform pose = bodyPoseOf(b);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
}

void applySettings(BodySlot& b, const btVector3& gravity) {
    const Rigidbody& r = *b.rigidbody;
    BW_ASSERT(usableFields(r),
              "a Rigidbody's mass, drag and angular drag must be finite and 0 or more, its other "
              "numbers finite");
    const BodySettings now{r.mass, r.useGravity, r.isKinematic, r.constraints, r.sleepThreshold};
    // Runs on unchanged fields end here, which keeps them from waking the body or resetting its
    // velocity.
    if (b.settingsApplied && now == b.applied) return;
    const bool wasKinematic = b.settingsApplied && b.applied.isKinematic;
    // The first run counts as a switch, so a new body starts with zero velocity and a definite
    // activation state.
    const bool switched = !b.settingsApplied || wasKinematic != now.isKinematic;
    b.applied = now;
    b.settingsApplied = true;
    btRigidBody& body = *b.body;

    applyMass(b);
    body.setSleepingThresholds(now.sleepThreshold, now.sleepThreshold);
    if (switched) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        if (now.isKinematic) {
            // A kinematic body must not fall asleep. Leaving this state again also takes the
            // forced call, as Bullet's plain setter ignores changes while deactivation is
            // disabled.
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
    }

    if (now.useGravity) {
        // While the flag is set, Bullet does not give the body the world's gravity when it is
        // added to a world.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }

    using C = RigidbodyConstraints;
    const btVector3 linear =
        freeAxes(now.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    const btVector3 angular =
        freeAxes(now.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // The factors act on forces and impulses still to come, so speed the body already has along a
    // newly frozen axis is removed here.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

}  // namespace bw::physics_internal
