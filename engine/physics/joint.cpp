#include "engine/physics/joint.h"

#include "engine/physics/internal/physics_scene.h"
#include "engine/scene/type_builder.h"

namespace bw {

Joint::~Joint() {
    if (scene_) scene_->remove(*this);
}

void Joint::onEnable() {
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
    type.field("kind", &Joint::kind)
        .field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("axis", &Joint::axis)
        .field("secondaryAxis", &Joint::secondaryAxis)
        .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .field("connectedAnchor", &Joint::connectedAnchor)
        .field("connectedRotation", &Joint::connectedRotation)
        .field("useLimits", &Joint::useLimits)
        .field("lowAngle", &Joint::lowAngle)
        .field("highAngle", &Joint::highAngle)
        .field("swingLimit1", &Joint::swingLimit1)
        .field("swingLimit2", &Joint::swingLimit2)
        .field("twistLimit", &Joint::twistLimit)
        .field("breakImpulse", &Joint::breakImpulse)
        .field("enableCollision", &Joint::enableCollision);
}

}  // namespace bw
