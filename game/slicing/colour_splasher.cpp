/*
 * Steers a thrown piece towards the current target and turns its collisions into effects. start
 * launches the homing sequence, which pushes the body for a fixed number of frames, while the
 * collision callbacks either spend the piece on armour or pass the contact to touch. touch and
 * update share timer, which spaces the floor splashes out.
 */
#include "game/slicing/colour_splasher.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/layers.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/explosion_pool.h"
#include "game/player/route_walker.h"
#include "game/slicing/splash_pool.h"

namespace bw {

BW_REFLECT(ColourSplasher) {
    BW_FIELD(splashesLeft);
}

void ColourSplasher::awake() {
    body = object().getComponent<Rigidbody>();
}

void ColourSplasher::start() {
    startSequence(homing());
}

void ColourSplasher::update() {
    // The timer starts at 0 and touch needs it below 0, so no splash comes before the first
    // update. The countdown stops once it is at or past -1.
    if (timer > -1) timer -= engine().time().deltaTime();
}

Sequence ColourSplasher::homing() {
    RouteWalker* route = RouteWalker::instance.get();
    if (!route || route->groupsLeft.empty()) co_return;
    for (int frame = 0; frame < kHomingFrames; ++frame) {
        // Read anew each frame, so a change of target redirects the piece in flight.
        Sliceable* closest = route->targetEnemy.get();
        if (body && closest) {
            const glm::vec3 aim = closest->transform().position() + glm::vec3(0, 1, 0);
            const glm::vec3 to = aim - transform().position();
            const float length = glm::length(to);
            const glm::vec3 direction = length < 0.00001f ? glm::vec3(0) : to / length;
            body->addForce(direction * kHomingAcceleration, ForceMode::Acceleration);
        }
        co_await nextFrame();
    }
}

void ColourSplasher::onCollisionEnter(const Collision& collision) {
    if (!collision.collider) return;
    SceneObject& other = collision.collider->object();
    if (other.layer() == layers::kArmoured) {
        if (EnemyArmour* armour = other.getComponent<EnemyArmour>()) {
            const glm::vec3 at =
                collision.contactCount > 0 ? collision.points[0].point : transform().position();
            if (ExplosionPool::instance) ExplosionPool::instance->spawnParticle(at);
            armour->onHitByFlyingPiece();
            // The piece is used up by the armour: its homing stops before its object is removed.
            stopAllSequences();
            object().world().remove(&object());
            return;
        }
    }
    touch(collision);
}

void ColourSplasher::onCollisionStay(const Collision& collision) {
    touch(collision);
}

void ColourSplasher::touch(const Collision& collision) {
    if (!collision.collider || collision.collider->object().layer() != layers::kFloor) return;
    if (splashesLeft <= 0 || timer >= 0) return;
    for (const ContactPoint& contact : collision.contacts()) {
        // Only contacts facing straight up count: the normal may differ from (0, 1, 0) by less
        // than 0.00001, so a wall or a slope gives no splash.
        const glm::vec3 off = contact.normal - glm::vec3(0, 1, 0);
        if (glm::dot(off, off) >= 1e-10f) continue;
        // One splash per call and per 0.1 s, so five splashes take at least 0.4 s.
        timer = 0.1f;
        --splashesLeft;
        if (SplashPool::instance) SplashPool::instance->spawnFloorParticle(contact.point);
        return;
    }
}

}  // namespace bw
