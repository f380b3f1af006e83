#pragma once

#include <memory>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/physics/internal/physics_slots.h"
#include "engine/physics/joint.h"

namespace bw::physics_internal {

// The fields a joint's frames come from: when one changes, the joint is made afresh.
struct JointGeometry {
    JointKind kind = JointKind::Hinge;
    const Rigidbody* connected = nullptr;
    glm::vec3 anchor{0}, axis{0}, secondaryAxis{0};
    bool autoConfigure = true;
    glm::vec3 connectedAnchor{0};
    glm::quat connectedRotation{1, 0, 0, 0};
    bool enableCollision = false;
    bool operator==(const JointGeometry&) const = default;
};
JointGeometry geometryOf(const Joint& j);

// The fields a standing constraint takes as they change.
struct JointLimits {
    bool useLimits = false;
    float lowAngle = 0, highAngle = 0;
    float swingLimit1 = 0, swingLimit2 = 0, twistLimit = 0;
    float breakImpulse = 0;
    bool operator==(const JointLimits&) const = default;
};
JointLimits limitsOf(const Joint& j);

// The Bullet side of one joint.
struct JointSlot {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodySlot* own = nullptr;    // the bodies the constraint joins
    BodySlot* other = nullptr;  // null: the world
    JointGeometry builtFrom;
    // The joint's frame on each side, in the objects' unscaled frames (the world's for no body).
    btTransform frameInOwn = btTransform::getIdentity();
    btTransform frameInOther = btTransform::getIdentity();
    // The bodies' centres of mass the constraint was made with: bodies reshaped need a new one.
    btTransform ownCenter = btTransform::getIdentity();
    btTransform otherCenter = btTransform::getIdentity();
    JointLimits applied;
    bool broken = false;
    size_t index = 0;
};

// Places the joint's frames for the bodies as they stand now (the connected side from the current
// poses or from the joint's connected anchor and rotation).
void frameJoint(JointSlot& j);
// A constraint between the slot's bodies at its frames; limits not yet applied.
std::unique_ptr<btTypedConstraint> makeConstraint(JointSlot& j);
// Limits and the breaking impulse, where they differ from those applied.
void applyLimits(JointSlot& j, bool force);

}  // namespace bw::physics_internal
