/*
 * Lets game code push, read and rest a physics body, and loads and saves its settings. Enabling
 * adds the component to the current world's scene, and disabling or destroying takes it out. In
 * between, the velocity, force and sleep calls go through live(), which applies field changes
 * before the Bullet body is used. Outside the world, velocities are kept in the component itself,
 * while forces and sleep calls do nothing.
 */
#include "engine/physics/rigidbody.h"

#include <bit>

#include "engine/physics/internal/body_setup.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/physics_scene.h"
#include "engine/platform/base/assert.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/load_context.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

using physics_internal::BodySlot;
using physics_internal::toBullet;
using physics_internal::toGlm;

Rigidbody::~Rigidbody() {
    if (scene_) scene_->remove(*this);
}

// Nothing here sets scene_ or slot_: that is left to PhysicsScene, a friend. With no world
// installed both stay null and the calls below take their outside path.
void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene_->add(*this);
}

void Rigidbody::onDisable() {
    if (scene_) scene_->remove(*this);
}

// Null means outside the world. slot_ is dereferenced whenever scene_ is set, so the two must be
// set and cleared together.
BodySlot* Rigidbody::live() const {
    if (!scene_) return nullptr;
    scene_->applyFields(*slot_);
    return slot_;
}

namespace {

// The body only when forces and velocities move it.
btRigidBody* dynamicBody(BodySlot* b) {
    // A null slot passes through as null, so callers can hand in live() directly and test once.
    return b && b->dynamic() ? b->body.get() : nullptr;
}

}  // namespace

glm::vec3 Rigidbody::velocity() const {
    BodySlot* b = live();
    return b ? toGlm(b->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::checkLoadedFields(LoadContext& ctx) const {
    const std::pair<const char*, float> fields[] = {
        {"mass", mass}, {"drag", drag}, {"angularDrag", angularDrag}};
    ctx.requireNotNegative(fields);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    BW_ASSERT(isFinite(v), "a velocity must be finite");
    BodySlot* b = live();
    // Outside the world the value is kept for velocity() to return. A live body that is not
    // dynamic takes neither branch and drops the value.
    if (!b) velocity_ = v;
    if (btRigidBody* body = dynamicBody(b)) {
        // The factor drops the axes where it is 0: with (1, 0, 1), a velocity of (3, 5, 2) becomes
        // (3, 0, 2).
        body->setLinearVelocity(toBullet(v) * body->getLinearFactor());
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    BodySlot* b = live();
    return b ? toGlm(b->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    BW_ASSERT(isFinite(w), "an angular velocity must be finite");
    BodySlot* b = live();
    if (!b) angularVelocity_ = w;
    if (btRigidBody* body = dynamicBody(b)) {
        body->setAngularVelocity(toBullet(w) * body->getAngularFactor());
        body->activate(true);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    const BodySlot* b = live();
    // Bullet places a body's origin at its centre of mass. Without a body the object's position
    // stands in, which differs when the colliders are off-centre.
    return b ? toGlm(physics_internal::bodyPoseOf(*b).getOrigin()) : transform().position();
}

void Rigidbody::sleep() {
    if (btRigidBody* body = dynamicBody(live())) {
        // The velocities are cleared too, so that the old motion does not resume when the body
        // wakes.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::wakeUp() {
    if (btRigidBody* body = dynamicBody(live())) body->activate(true);
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* body = dynamicBody(live());
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    BW_ASSERT(isFinite(force), "a force must be finite");
    btRigidBody* body = dynamicBody(live());
    if (!body) return;
    const btVector3 f = toBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: at mass 4, an
            // acceleration of 3 becomes a force of 12, which yields 3 again.
            body->applyCentralForce(f * body->getMass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(f * body->getMass());
            break;
    }
    body->activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    BW_ASSERT(isFinite(torque), "a torque must be finite");
    btRigidBody* body = dynamicBody(live());
    if (!body) return;
    const btVector3 t = toBullet(torque);
    // Acceleration and VelocityChange leave the inertia out: scale by it first.
    const btMatrix3x3 inverseInertia = body->getInvInertiaTensorWorld();
    const bool invertible = std::abs(inverseInertia.determinant()) > 1e-12f;
    // Inverting the world inverse tensor gives the inertia in world axes, the frame of the torque;
    // Bullet's own multiplication by the inverse tensor then cancels it. A tensor that cannot be
    // inverted leaves the torque unscaled.
    const btVector3 timesInertia = invertible ? inverseInertia.inverse() * t : t;
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body->applyTorque(timesInertia);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->applyTorqueImpulse(timesInertia);
            break;
    }
    body->activate(true);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    BW_ASSERT(isFinite(force) && isFinite(position) && isFinite(upwardsModifier),
              "an explosion's force, centre and lift must be finite");
    BW_ASSERT(isFinite(radius) && radius >= 0, "an explosion's radius must be finite, 0 or more");
    if (!dynamicBody(live())) return;
    const glm::vec3 center = worldCenterOfMass();
    const float distance = glm::length(center - position);
    // A radius of 0 skips both the range test and the falloff, which also avoids a division by
    // zero.
    if (radius > 0 && distance > radius) return;
    // With radius 10 and distance 4 the falloff is 0.6, so a force of 50 pushes with 30. The
    // distance is taken from the true position, so the lift does not weaken the push.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    // Lowering the centre tilts the push upwards. For a body 3 units aside at the same height, a
    // modifier of 4 gives (3, 4, 0) with kUp as (0, 1, 0), so the direction is (0.6, 0.8, 0).
    const glm::vec3 away = center - (position - kUp * upwardsModifier);
    const float length = glm::length(away);
    // An explosion right at the centre has no direction to normalise, so it pushes straight up.
    const glm::vec3 direction = length > 1e-6f ? away / length : kUp;
    addForce(direction * force * falloff, mode);
}

namespace {

constexpr std::pair<RigidbodyConstraints, std::string_view> kConstraintNames[] = {
    {RigidbodyConstraints::None, "None"},
    {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
    {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
    {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
    {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
    {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
    {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    {RigidbodyConstraints::FreezePosition, "FreezePosition"},
    {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
    {RigidbodyConstraints::FreezeAll, "FreezeAll"},
};

// Adds the named axes to what `out` already holds, so that a list can build up one value. Names
// must match exactly, case included; on failure `out` is unchanged.
bool readConstraint(const Json& j, RigidbodyConstraints& out, LoadContext& ctx) {
    if (j.is_string())
        for (const auto& [value, name] : kConstraintNames)
            if (name == j.get<std::string>()) {
                out = out | value;
                return true;
            }
    ctx.fail("unknown constraint " + j.dump());
    return false;
}

}  // namespace

void FieldCodec<RigidbodyConstraints>::read(RigidbodyConstraints& out, const Json& j,
                                            LoadContext& ctx) {
    // Names gather in a local that is stored only when all are valid, so a failure leaves `out` as
    // it was. An empty list reads as None.
    RigidbodyConstraints read = RigidbodyConstraints::None;
    if (!j.is_array()) {
        if (readConstraint(j, read, ctx)) out = read;
        return;
    }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        JsonPathScope at(ctx, i);
        // The call stands before `&& ok` so that later entries are still read after a bad one,
        // each reported at its own index.
        ok = readConstraint(j[i], read, ctx) && ok;
    }
    if (ok) out = read;
}

Json FieldCodec<RigidbodyConstraints>::write(RigidbodyConstraints c) {
    Json names = Json::array();
    for (const auto& [value, name] : kConstraintNames)
        if (std::has_single_bit(uint32_t(value)) && any(c & value))
            names.push_back(std::string(name));
    return names;
}

BW_REFLECT(Rigidbody) {
    BW_FIELD(mass);
    BW_FIELD(drag);
    BW_FIELD(angularDrag);
    BW_FIELD(useGravity);
    BW_FIELD(isKinematic);
    BW_FIELD(constraints);
    BW_FIELD(maxAngularVelocity);
    BW_FIELD(collisionGroup);
    BW_FIELD(sleepThreshold);
}

}  // namespace bw
