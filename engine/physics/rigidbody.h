#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/field_codec_fwd.h"

namespace bw {

namespace physics_internal {
class PhysicsScene;
struct BodySlot;
}  // namespace physics_internal

// How a force is taken: Force and Acceleration over the next step (Acceleration ignores mass),
// Impulse and VelocityChange at once (VelocityChange ignores mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about, in world space.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr bool any(RigidbodyConstraints c) {
    return c != RigidbodyConstraints::None;
}

// A body moved by the physics world: its colliders (on its object and on children without a body
// of their own) give its shape and, with `mass`, its centre of mass and inertia. A dynamic body
// writes its pose to the transform after each step; a kinematic one follows its transform and
// pushes dynamic bodies out of its way. Fields may change at any time and apply before the next
// step or the next call below. Every number given must be finite, and mass, drag and angular drag
// 0 or more (BW_ASSERT when the body takes them; scene data holding less fails to load).
class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    void checkLoadedFields(LoadContext& ctx) const override;

    float mass = 1;
    float drag = 0;  // share of the velocity lost per second, roughly
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7;  // radians per second
    // Slower than this (m/s and rad/s) for two seconds, with all it touches or is joined to, the
    // body falls asleep.
    float sleepThreshold = 0.1f;
    // Bodies that share a group other than 0 never touch each other (the parts of a ragdoll).
    int collisionGroup = 0;

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 worldCenterOfMass() const;

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    // Forces wake the body; a kinematic body ignores them.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` (lowered by `upwardsModifier` to lift the body), fading to none
    // at `radius` (0 or more) from the centre of mass; a radius of 0 pushes with full force at any
    // distance.
    void addExplosionForce(float force, const glm::vec3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

protected:
    void onEnable() final;
    void onDisable() final;

private:
    friend class physics_internal::PhysicsScene;
    // The Bullet body with every field change applied; null outside the physics world.
    physics_internal::BodySlot* live() const;

    physics_internal::PhysicsScene* scene_ = nullptr;
    physics_internal::BodySlot* slot_ = nullptr;
    // Kept while the body is outside the physics world.
    glm::vec3 velocity_{0};
    glm::vec3 angularVelocity_{0};
};

// Scene data writes constraints as a name or a list of names ("FreezePositionX", "FreezeRotation").
template <>
struct FieldCodec<RigidbodyConstraints> {
    static void read(RigidbodyConstraints& out, const Json& j, LoadContext& ctx);
    static Json write(RigidbodyConstraints c);
};

}  // namespace bw

BW_ENUM_NAMES(bw::ForceMode, {bw::ForceMode::Force, "Force"},
              {bw::ForceMode::Acceleration, "Acceleration"}, {bw::ForceMode::Impulse, "Impulse"},
              {bw::ForceMode::VelocityChange, "VelocityChange"});
