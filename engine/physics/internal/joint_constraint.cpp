/*
 * Makes Bullet constraints from joint fields in three stages: frames in the objects' own space, a
 * constraint with those frames moved to the bodies' centres of mass, then limits. `frameJoint`
 * comes first, as `makeConstraint` uses the frames and kind it stores, and `applyLimits` needs the
 * finished constraint. Keeping the stages apart lets a body with a new centre of mass get a new
 * constraint from the stored frames, without measuring its pose again, and lets limits change on a
 * standing one.
 */
#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/joint_slot.h"
#include "engine/scene/scene_object.h"

namespace bw::physics_internal {

namespace {

// Vectors too short to have a direction give the fallback instead of a division by nearly zero.
glm::vec3 unitOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// Columns for Bullet's conventions: a hinge turns about its frame's z, a cone twists about its x.
btMatrix3x3 jointBasis(const Joint& j) {
    const glm::vec3 a = unitOr(j.axis, {1, 0, 0});
    // Takes off the part along the axis, so the two are at right angles: axis (1, 0, 0) with
    // secondary (1, 1, 0) leaves (0, 1, 0).
    glm::vec3 s = j.secondaryAxis - a * glm::dot(j.secondaryAxis, a);
    // A secondary axis parallel to the main one leaves nothing, so any perpendicular will do.
    // Crossing with x fails for an axis close to x, hence the switch to up from 0.9 on.
    if (glm::length(s) < 1e-6f) s = glm::cross(a, std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : kUp);
    s = glm::normalize(s);
    const glm::vec3 t = glm::cross(a, s);
    const auto columns = [](const glm::vec3& x, const glm::vec3& y, const glm::vec3& z) {
        // Bullet takes the elements row by row, so the columns are interleaved here.
        return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    };
    // Both orders are cyclic shifts of (a, s, t), so the matrix stays a rotation and never
    // mirrors.
    return j.kind == JointKind::Hinge ? columns(s, t, a) : columns(a, s, t);
}

float radians(float degrees) {
    return glm::radians(degrees);
}

constexpr int kJointSolverPasses = 20;

std::unique_ptr<btTypedConstraint> makeBulletConstraint(JointKind kind, btRigidBody& a,
                                                        btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) {
    switch (kind) {
        case JointKind::Hinge:
            return std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
        case JointKind::ConeTwist:
            return std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
        case JointKind::Fixed:
            break;
    }
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace

JointGeometry geometryOf(const Joint& j) {
    return {
        j.kind,           j.connectedBody.unchecked(),    j.anchor,          j.axis,
        j.secondaryAxis,  j.autoConfigureConnectedAnchor, j.connectedAnchor, j.connectedRotation,
        j.enableCollision};
}

JointLimits limitsOf(const Joint& j) {
    return {j.useLimits,   j.lowAngle,   j.highAngle,   j.swingLimit1,
            j.swingLimit2, j.twistLimit, j.breakImpulse};
}

void frameJoint(JointSlot& j) {
    const Joint& joint = *j.joint;
    const Transform& own = joint.transform();
    const btMatrix3x3 basis = jointBasis(joint);
    // Bullet's frames know no scale, so it goes into the anchor: (1, 0, 0) on an object scaled by
    // 2 lies 2 units out.
    j.frameInOwn = btTransform(basis, toBullet(own.lossyScale() * joint.anchor));
    const Transform* other = j.other ? &j.other->rigidbody->transform() : nullptr;
    if (joint.autoConfigureConnectedAnchor) {
        const btTransform otherPose = other ? poseOf(*other) : btTransform::getIdentity();
        // The same world frame seen from the other side, so the joint starts without strain. With
        // own at x = 3, anchor x = 1 and the other at x = 1, the frame lies at 4 in the world and
        // at 3 in the other.
        j.frameInOther = otherPose.inverse() * poseOf(own) * j.frameInOwn;
    } else {
        const glm::vec3 scale = other ? other->lossyScale() : glm::vec3(1);
        j.frameInOther =
            btTransform(btMatrix3x3(toBullet(glm::normalize(joint.connectedRotation))) * basis,
                        toBullet(scale * joint.connectedAnchor));
    }
    // `syncJoint` compares this with the joint's fields to see when the frames are out of date.
    j.builtFrom = geometryOf(joint);
}

std::unique_ptr<btTypedConstraint> makeConstraint(JointSlot& j) {
    // Bullet's body A is the connected side, so angles read as this body against that one.
    btRigidBody& a = j.other ? *j.other->body : btTypedConstraint::getFixedBody();
    btRigidBody& b = *j.own->body;
    // Both centres are kept so that a later reshape of either body can be noticed.
    j.otherCenter = j.other ? j.other->centerOfMass : btTransform::getIdentity();
    j.ownCenter = j.own->centerOfMass;
    // Bullet measures frames from the centre of mass: with the centre at height 1, an anchor at
    // height 3 becomes 2.
    const btTransform frameA = j.otherCenter.inverse() * j.frameInOther;
    const btTransform frameB = j.ownCenter.inverse() * j.frameInOwn;
    std::unique_ptr<btTypedConstraint> c =
        makeBulletConstraint(j.builtFrom.kind, a, b, frameA, frameB);
    // Chains of light limbs need more passes than contacts to stay together.
    c->setOverrideNumSolverIterations(kJointSolverPasses);
    return c;
}

void applyLimits(JointSlot& j, bool force) {
    const JointLimits now = limitsOf(*j.joint);
    // A fresh constraint has no limits yet, though `applied` may still match from the one before
    // it; `force` is for that case.
    if (!force && now == j.applied) return;
    j.applied = now;
    btTypedConstraint& c = *j.constraint;
    // A break impulse of zero or less makes a joint that never breaks.
    c.setBreakingImpulseThreshold(now.breakImpulse > 0 ? now.breakImpulse : SIMD_INFINITY);
    const auto span = [](float degrees) { return radians(std::clamp(degrees, 0.0f, 180.0f)); };
    // Goes by the kind the constraint was built with, since the casts below depend on it.
    switch (j.builtFrom.kind) {
        case JointKind::Hinge: {
            auto& hinge = static_cast<btHingeConstraint&>(c);
            // The high end never falls below the low one, so crossed limits lock the hinge instead
            // of freeing it: 30 and 10 become 30 and 30. A range of -20 to 90 is handed to Bullet
            // as -90 to 20.
            const float low = std::clamp(now.lowAngle, -180.0f, 180.0f);
            const float high = std::clamp(now.highAngle, low, 180.0f);
            // Bullet reads the angle the other way round (the connected body against this one);
            // a low end above the high one leaves its hinge free.
            if (now.useLimits)
                hinge.setLimit(radians(-high), radians(-low));
            else
                hinge.setLimit(1, -1);
            break;
        }
        case JointKind::ConeTwist:
            // Bullet's first swing turns about the frame's z (our third axis), its second about y.
            static_cast<btConeTwistConstraint&>(c).setLimit(
                span(now.swingLimit2), span(now.swingLimit1), span(now.twistLimit));
            break;
        case JointKind::Fixed:
            break;
    }
}

}  // namespace bw::physics_internal
