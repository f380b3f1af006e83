/*
 * Builds its effect copies once, on awake, as inactive children of the pool, and later replays
 * them instead of instantiating during play. Both spawn calls use the front copy of their list, so
 * a new request cuts short an effect that is still playing. An unset template leaves its list
 * empty, and requests of that kind then do nothing.
 */
#include "game/slicing/splash_pool.h"

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(SplashPool) {
    BW_FIELD(splash);
    BW_FIELD(explosion);
    BW_FIELD(splashScale);
}

namespace {

// Hidden copies of `effect` under `parent`, each scaled to `scale`.
void spawnCopies(const TemplateRef& effect, Transform& parent, float scale,
                 std::vector<Ref<ParticleSystem>>& into) {
    for (int i = 0; i < SplashPool::kCopies; ++i) {
        SceneObject* copy =
            engine().instantiate(effect.name, parent.position(), glm::quat(1, 0, 0, 0), &parent);
        if (!copy) return;
        if (scale != 1) copy->transform().setLocalScale(glm::vec3(scale));
        copy->setActive(false);
        into.push_back(copy->getComponentInChildren<ParticleSystem>(true));
    }
}

void showAt(const Ref<ParticleSystem>& effect, const glm::vec3& position) {
    if (!effect) return;
    // The copies are stored inactive, so the object is switched on and moved before the effect
    // restarts.
    effect->object().setActive(true);
    effect->transform().setPosition(position);
    effect->restart();
}

}  // namespace

void SplashPool::awake() {
    instance = this;
    if (splash) spawnCopies(splash, transform(), splashScale, allSplashes);
    if (explosion) spawnCopies(explosion, transform(), 10, allExplosions);
}

void SplashPool::spawnFloorParticle(const glm::vec3& position) {
    if (!allSplashes.empty()) showAt(allSplashes.front(), position);
}

void SplashPool::spawnExplosionParticle(const glm::vec3& position) {
    if (!allExplosions.empty()) showAt(allExplosions.front(), position);
}

}  // namespace bw
