/*
 * Passes floor contacts of a particle system on to the splash pool, using the system on its own
 * object when none is assigned.
 */
#include "game/slicing/splash_collision_detector.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "game/slicing/splash_pool.h"

namespace bw {

BW_REFLECT(SplashCollisionDetector) {
    type.field("ps", &SplashCollisionDetector::ps);
}

void SplashCollisionDetector::awake() {
    if (!ps) ps = object().getComponent<ParticleSystem>();
    if (ps) listener_ = ps->floorContact.add([this](const ParticleContact& c) { onContact(c); });
}

void SplashCollisionDetector::onRemove() {
    // The listener captures `this`, so it must be taken off before the component goes.
    if (ps) ps->floorContact.remove(listener_);
}

void SplashCollisionDetector::onContact(const ParticleContact& contact) {
    if (SplashPool::Instance) SplashPool::Instance->SpawnFloorParticle(contact.point);
}

}  // namespace bw
