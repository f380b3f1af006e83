/*
 * Creates a fixed set of explosion effects up front and replays them in turn, so an explosion
 * creates no new object. Once all have been used, the oldest is moved and restarted.
 */
#include "game/enemies/explosion_pool.h"

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

void ExplosionPool::awake() {
    Instance = this;
    for (int i = 0; i < kPoolSize; ++i) {
        SceneObject* copy = engine().instantiate(effect.name, transform().position(),
                                                 glm::quat(1, 0, 0, 0), &transform());
        // Copies without a particle system are left out, so the list may be shorter than
        // kPoolSize.
        if (auto* particles = copy ? copy->getComponentInChildren<ParticleSystem>() : nullptr)
            allExplosions.push_back(particles);
    }
}

void ExplosionPool::SpawnParticle(const glm::vec3& position) {
    if (allExplosions.empty()) return;
    if (currIndex >= int(allExplosions.size())) currIndex = 0;
    if (ParticleSystem* effectNow = allExplosions[size_t(currIndex)].get()) {
        effectNow->transform().setPosition(position);
        effectNow->play();
    }
    // Wraps on the real list size: with 5 effects, index 4 is followed by 0.
    currIndex = (currIndex + 1) % int(allExplosions.size());
}

BW_REFLECT(ExplosionPool) {
    type.field("effect", &ExplosionPool::effect);
}

}  // namespace bw
