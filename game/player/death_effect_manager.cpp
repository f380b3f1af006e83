/*
 * Spreads one sword's colours over the things a kill shows. awake registers the manager as the
 * shared instance and collects the scene's sliceables; applyWeaponColours then passes the sword
 * record's gradient and materials to four helpers. Droplet systems are looked up through the
 * SliceResolver on each call and splatters through the SplashPool, while cut faces come from the
 * tracked list. A missing material, gradient or pool skips just the step that needs it and leaves
 * the earlier colours standing.
 */
#include "game/player/death_effect_manager.h"

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "game/progression/saved_sword.h"
#include "game/progression/sword_record.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/splash_pool.h"

namespace bw {

namespace {

// A gradient with up to two keys also tints the droplet material's two colours.
constexpr size_t kMaxKeysForMaterialTint = 2;

// Gathers the particle systems on and below each splash object of the resolver; without a resolver
// the list is empty and the callers' loops do nothing.
std::vector<ParticleSystem*> resolverSplashes() {
    std::vector<ParticleSystem*> out;
    auto* resolver = engine().world().findComponent<SliceResolver>(true);
    if (!resolver) return out;
    for (const Ref<SceneObject>& splash : resolver->splashParticles)
        if (splash)
            for (ParticleSystem* particles : splash->getComponentsInChildren<ParticleSystem>(true))
                out.push_back(particles);
    return out;
}

void colourFromGradient(ParticleSystem& particles, const Gradient& gradient) {
    particles.startColourMode = ParticleColourMode::RandomFromGradient;
    particles.startGradient = gradient;
}

void tintSplashDroplets(const Gradient& gradient, const MaterialPtr& matToEdit) {
    if (gradient.keys.empty()) return;
    for (ParticleSystem* particles : resolverSplashes()) colourFromGradient(*particles, gradient);
    // With one key only _Colour1 changes and _Colour2 keeps its value; with three or more keys
    // neither is touched, though the particles above already took the gradient.
    if (!matToEdit || gradient.keys.size() > kMaxKeysForMaterialTint) return;
    matToEdit->setColour("_Colour1", gradient.keys[0].colour);
    if (gradient.keys.size() > 1) matToEdit->setColour("_Colour2", gradient.keys[1].colour);
}

void changeInsideMaterials(const std::vector<Ref<Sliceable>>& sliceables,
                           const MaterialPtr& insideMat) {
    if (!insideMat) return;
    // The colour is written into each sliceable here, so a later change to the material does not
    // reach it until this runs again.
    for (const Ref<Sliceable>& sliceable : sliceables)
        if (sliceable) sliceable->insideColour = insideMat->colour();
}

void tintSplashSplatters(const Gradient& gradient) {
    if (gradient.keys.empty() || !SplashPool::instance) return;
    for (const Ref<ParticleSystem>& splatter : SplashPool::instance->allSplashes)
        if (splatter) colourFromGradient(*splatter, gradient);
}

void changeDropletSprite(const MaterialPtr& newDropletMat) {
    if (!newDropletMat) return;
    for (ParticleSystem* particles : resolverSplashes())
        particles->setSharedMaterial(0, newDropletMat);
}

}  // namespace

void DeathEffectManager::awake() {
    instance = this;
    for (Sliceable* sliceable : object().world().findComponents<Sliceable>(true)) track(*sliceable);
}

void DeathEffectManager::track(Sliceable& sliceable) {
    // Tracking does not colour: a sliceable added later keeps its own inside colour until the next
    // applyWeaponColours.
    sliceables_.emplace_back(&sliceable);
}

void DeathEffectManager::setUpWeaponEffects(const SavedSword& targetWeapon) {
    // A saved sword without a record leaves the present colours as they are.
    if (targetWeapon.record) applyWeaponColours(*targetWeapon.record);
}

void DeathEffectManager::applyWeaponColours(const SwordRecord& record) {
    tintSplashDroplets(record.splashGradient, record.insideMaterial);
    changeInsideMaterials(sliceables_, record.insideMaterial);
    tintSplashSplatters(record.splashGradient);
    changeDropletSprite(record.dropletMaterial);
}

BW_REFLECT(DeathEffectManager) {
    BW_OPERATION(setUpRewardExplosionColours);
}

}  // namespace bw
