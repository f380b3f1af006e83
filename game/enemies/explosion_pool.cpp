/*
 * Makes its particle effects once in awake() and then replays them in rotation. Each
 * spawnParticle() call moves the next effect to the given place and restarts it, so with five
 * effects the sixth call takes the first again.
 */
#include "game/enemies/explosion_pool.h"

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

void ExplosionPool::awake() {
    instance = this;
    for (int i = 0; i < kPoolSize; ++i) {
        SceneObject* copy = engine().instantiate(effect.name, transform().position(),
                                                 glm::quat(1, 0, 0, 0), &transform());
        // Copies without a particle system are left out, so the list can be shorter than
        // kPoolSize.
        if (auto* particles = copy ? copy->getComponentInChildren<ParticleSystem>() : nullptr)
            allExplosions.push_back(particles);
    }
}

void ExplosionPool::spawnParticle(const glm::vec3& position) {
    if (allExplosions.empty()) return;
    if (nextIndex >= int(allExplosions.size())) nextIndex = 0;
    if (ParticleSystem* effectNow = allExplosions[size_t(nextIndex)].get()) {
        effectNow->transform().setPosition(position);
        effectNow->play();
    }
    // Wraps by the real list size: with five effects, index 4 leads to (4 + 1) % 5 = 0.
    nextIndex = (nextIndex + 1) % int(allExplosions.size());
}

BW_REFLECT(ExplosionPool) {
    BW_FIELD(effect);
}

}  // namespace bw
