/*
 * Passes each floor contact of a particle effect on to the splash pool, which plays a splash at
 * that point; the listener captures this component's pointer, so onRemove has to take it off
 * again.
 */
#include "game/slicing/splash_collision_detector.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "game/slicing/splash_pool.h"

namespace bw {

BW_REFLECT(SplashCollisionDetector) {
    BW_FIELD(particles);
}

void SplashCollisionDetector::awake() {
    if (!particles) particles = object().getComponent<ParticleSystem>();
    if (particles)
        listener_ = particles->floorContact.add([this](const ParticleContact& c) { onContact(c); });
}

void SplashCollisionDetector::onRemove() {
    if (particles) particles->floorContact.remove(listener_);
}

void SplashCollisionDetector::onContact(const ParticleContact& contact) {
    if (SplashPool::instance) SplashPool::instance->spawnFloorParticle(contact.point);
}

}  // namespace bw
