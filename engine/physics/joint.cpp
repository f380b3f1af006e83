/*
 * Enters the joint in the current physics world's scene when it is enabled and takes it out when
 * it is disabled or destroyed. State questions are answered from the slot, so a joint without one
 * is neither connected nor broken.
 */
#include "engine/physics/joint.h"

#include "engine/physics/internal/physics_scene.h"
#include "engine/scene/type_builder.h"

namespace bw {

Joint::~Joint() {
    if (scene_) scene_->remove(*this);
}

void Joint::onEnable() {
    // With no physics world yet, nothing happens here; PhysicsWorld's constructor picks up joints
    // already enabled.
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene_->add(*this);
}

void Joint::onDisable() {
    if (scene_) scene_->remove(*this);
}

bool Joint::isConnected() const {
    return slot_ && slot_->constraint;
}

bool Joint::isBroken() const {
    return slot_ && slot_->broken;
}

BW_REFLECT(Joint) {
    BW_FIELD(kind);
    BW_FIELD(connectedBody);
    BW_FIELD(anchor);
    BW_FIELD(axis);
    BW_FIELD(secondaryAxis);
    BW_FIELD(autoConfigureConnectedAnchor);
    BW_FIELD(connectedAnchor);
    BW_FIELD(connectedRotation);
    BW_FIELD(useLimits);
    BW_FIELD(lowAngle);
    BW_FIELD(highAngle);
    BW_FIELD(swingLimit1);
    BW_FIELD(swingLimit2);
    BW_FIELD(twistLimit);
    BW_FIELD(breakImpulse);
    BW_FIELD(enableCollision);
}

}  // namespace bw
