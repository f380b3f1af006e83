/*
 * Steers a flying piece towards the closest enemy and marks the floor where it lands. A homing
 * sequence pushes the rigidbody for up to 15 frames, while the collision callbacks work
 * independently of it. Hitting armour ends the piece with an explosion; other contacts go to one
 * shared check that spends the limited splashes, spaced by the timer that update counts down.
 */
#include "game/slicing/color_splasher.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/enemies/enemy_armor.h"
#include "game/enemies/explosion_pool.h"
#include "game/player/player_nav_mesh.h"
#include "game/slicing/splash_pool.h"

namespace bw {

BW_REFLECT(ColorSplasher) {
    type.field("splashesleft", &ColorSplasher::splashesleft);
}

void ColorSplasher::awake() {
    rb = object().getComponent<Rigidbody>();
}

void ColorSplasher::start() {
    startSequence(homing());
}

void ColorSplasher::update() {
    if (timer > -1) timer -= engine().time().deltaTime();
}

Sequence ColorSplasher::homing() {
    PlayerNavMesh* route = PlayerNavMesh::Instance.get();
    if (!route || route->egs.empty()) co_return;
    for (int frame = 0; frame < kHomingFrames; ++frame) {
        // Read again on each frame, so the push follows a change of closest enemy; a frame without
        // one still uses up one of the 15.
        Sliceable* closest = route->egClosestEnemy.get();
        if (rb && closest) {
            const glm::vec3 aim = closest->transform().position() + glm::vec3(0, 1, 0);
            const glm::vec3 to = aim - transform().position();
            const float length = glm::length(to);
            const glm::vec3 direction = length < 0.00001f ? glm::vec3(0) : to / length;
            rb->addForce(direction * kHomingAcceleration, ForceMode::Acceleration);
        }
        co_await nextFrame();
    }
}

void ColorSplasher::onCollisionEnter(const Collision& collision) {
    if (!collision.collider) return;
    SceneObject& other = collision.collider->object();
    if (other.layer() == kArmouredLayer) {
        if (EnemyArmor* armour = other.getComponent<EnemyArmor>()) {
            const glm::vec3 at =
                collision.contactCount > 0 ? collision.points[0].point : transform().position();
            if (ExplosionPool::Instance) ExplosionPool::Instance->SpawnParticle(at);
            armour->DeathChunkStun();
            stopAllSequences();
            // The piece is gone after this, so the method has to return before the floor check.
            object().world().remove(&object());
            return;
        }
    }
    touch(collision);
}

void ColorSplasher::onCollisionStay(const Collision& collision) {
    touch(collision);
}

void ColorSplasher::touch(const Collision& collision) {
    if (!collision.collider || collision.collider->object().layer() != kFloorLayer) return;
    // The timer starts at 0 and must fall below it, so an update has to pass before the first
    // splash.
    if (splashesleft <= 0 || timer >= 0) return;
    for (const ContactPoint& contact : collision.contacts()) {
        // The normal must lie within 0.00001 of straight up (1e-10 squared), so walls and slopes
        // leave no splash.
        const glm::vec3 off = contact.normal - glm::vec3(0, 1, 0);
        if (glm::dot(off, off) >= 1e-10f) continue;
        timer = 0.1f;
        --splashesleft;
        if (SplashPool::Instance) SplashPool::Instance->SpawnFloorParticle(contact.point);
        return;
    }
}

}  // namespace bw
