/*
 * Turns a held weapon into a loose physics body and, a moment later, hangs it under its enemy
 * group and deletes this component while the object stays. The group is looked up in start(), so
 * it must have run for the weapon to be reparented.
 */
#include "game/enemies/enemy_weapon.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/enemies/enemy_group.h"

namespace bw {

namespace {

constexpr float kDropUpwardImpulse = 2.5f;  // newton seconds
constexpr float kRegroupDelay = 0.01f;      // seconds of game time

}  // namespace

void EnemyWeapon::start() {
    if (auto* group = object().getComponentInParent<EnemyGroup>(false))
        groupObject = &group->object();
}

void EnemyWeapon::dropToFloor() {
    dropped_ = true;
    transform().setParent(nullptr);
    auto* body = object().getComponent<Rigidbody>();
    if (!body) body = object().addComponent<Rigidbody>();
    auto* shape = object().addComponent<MeshCollider>();
    shape->convex = true;
    body->mass = 1;
    body->drag = 1;
    // With the mass of 1 set above, the impulse of 2.5 changes the upward speed by 2.5 / 1 = 2.5
    // m/s.
    body->addForce({0, kDropUpwardImpulse, 0}, ForceMode::Impulse);
    // The weapon can be destroyed before the delayed call runs, so the lambda holds a Ref it can
    // test.
    Ref<EnemyWeapon> self = this;
    invoke(
        [self] {
            if (!self) return;
            if (self->groupObject) self->transform().setParent(&self->groupObject->transform());
            self->object().world().remove(self.get());
        },
        kRegroupDelay);
}

BW_REFLECT(EnemyWeapon) {}

}  // namespace bw
