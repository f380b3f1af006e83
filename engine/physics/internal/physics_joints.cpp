#include "engine/physics/internal/physics_scene.h"
#include "engine/scene/scene_object.h"

namespace bw::physics_internal {

void PhysicsScene::syncJoint(JointSlot& j) {
    if (j.broken) return;
    const Joint& joint = *j.joint;
    const Rigidbody* ownBody = joint.object().getComponent<Rigidbody>();
    BodySlot* own = ownBody ? ownBody->slot_ : nullptr;
    BodySlot* other = nullptr;
    // A connected body that is gone leaves the joint waiting, not tied to the world.
    if (joint.connectedBody.unchecked()) {
        const Rigidbody* connected = joint.connectedBody.get();
        other = connected ? connected->slot_ : nullptr;
        if (!other || other == own) own = nullptr;
    }
    if (j.constraint && (own != j.own || other != j.other || geometryOf(joint) != j.builtFrom))
        disconnect(j);
    if (!own) return;
    if (!j.constraint) {
        j.own = own;
        j.other = other;
        frameJoint(j);
        return connect(j);
    }
    // A reshaped body moved its centre of mass, which Bullet's frames are relative to.
    if (!(j.ownCenter == own->centerOfMass) || (other && !(j.otherCenter == other->centerOfMass))) {
        disconnect(j);
        j.own = own;
        j.other = other;
        return connect(j);
    }
    applyLimits(j, false);
}

void PhysicsScene::connect(JointSlot& j) {
    j.constraint = makeConstraint(j);
    applyLimits(j, true);
    const bool apart = j.other && !j.builtFrom.enableCollision;
    world_.addConstraint(j.constraint.get(), apart);
    if (apart) {
        // Contacts the two already had would still push them: their pair starts over, unchecked.
        btBroadphaseProxy* a = j.own->body->getBroadphaseHandle();
        btBroadphaseProxy* b = j.other->body->getBroadphaseHandle();
        if (a && b)
            broadphase_.getOverlappingPairCache()->removeOverlappingPair(a, b, &dispatcher_);
    }
    j.own->body->activate(true);
    if (j.other) j.other->body->activate(true);
}

void PhysicsScene::disconnect(JointSlot& j) {
    if (j.constraint) {
        world_.removeConstraint(j.constraint.get());
        j.constraint.reset();
        // The bodies were held up by each other; now they must notice they are free.
        if (j.own) j.own->body->activate(true);
        if (j.other) j.other->body->activate(true);
    }
    j.own = nullptr;
    j.other = nullptr;
}

void PhysicsScene::disconnectJointsOf(const BodySlot& b) {
    for (auto& j : joints_)
        if (j->own == &b || j->other == &b) disconnect(*j);
}

void PhysicsScene::takeOutBroken() {
    for (auto& j : joints_)
        if (j->constraint && !j->constraint->isEnabled()) {
            disconnect(*j);
            j->broken = true;
        }
}

}  // namespace bw::physics_internal
