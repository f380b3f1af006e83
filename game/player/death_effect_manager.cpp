/*
 * Spreads the current weapon's look over the kill effects. awake() gathers the sliceables once,
 * while the droplet particle systems and the splatter pool are looked up again at each change.
 * SetUpWeaponEffects unwraps the weapon's setup and hands it to SetUpWeaponEffects_2, which runs
 * the recolouring steps. An empty gradient or a null material skips the work that depends on it
 * and leaves the earlier look in place.
 */
#include "game/player/death_effect_manager.h"

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "game/progression/single_weapon.h"
#include "game/progression/weapon_setup.h"
#include "game/slicing/drag_detector.h"
#include "game/slicing/splash_pool.h"

namespace bw {

namespace {

// A gradient with up to two keys also tints the droplet material's two colours.
constexpr size_t kMaxKeysForMaterialTint = 2;

// Returns raw pointers that the callers use at once and do not keep. With no DragDetector the list
// is empty and their loops do nothing.
std::vector<ParticleSystem*> resolverSplashes() {
    std::vector<ParticleSystem*> out;
    auto* resolver = engine().world().findComponent<DragDetector>(true);
    if (!resolver) return out;
    for (const Ref<SceneObject>& splash : resolver->splashParticles)
        if (splash)
            for (ParticleSystem* ps : splash->getComponentsInChildren<ParticleSystem>(true))
                out.push_back(ps);
    return out;
}

void colourFromGradient(ParticleSystem& ps, const Gradient& gradient) {
    ps.startColorMode = ParticleColorMode::RandomFromGradient;
    ps.startGradient = gradient;
}

void changeSplashDropletColor(const Gradient& gradient, const MaterialPtr& matToEdit) {
    if (gradient.keys.empty()) return;
    for (ParticleSystem* ps : resolverSplashes()) colourFromGradient(*ps, gradient);
    // One key sets _Color1 alone, two keys set both colours, and three or more leave the material
    // untouched. The particles have already taken the gradient by this point.
    if (!matToEdit || gradient.keys.size() > kMaxKeysForMaterialTint) return;
    matToEdit->setColor("_Color1", gradient.keys[0].color);
    if (gradient.keys.size() > 1) matToEdit->setColor("_Color2", gradient.keys[1].color);
}

void changeInsideMaterials(const std::vector<Ref<Sliceable>>& sliceables,
                           const MaterialPtr& insideMat) {
    if (!insideMat) return;
    for (const Ref<Sliceable>& sliceable : sliceables)
        if (sliceable) sliceable->insideColor = insideMat->color();
}

void changeSplashSplatterColor(const Gradient& gradient) {
    if (gradient.keys.empty() || !SplashPool::Instance) return;
    for (const Ref<ParticleSystem>& splatter : SplashPool::Instance->allSplashes)
        if (splatter) colourFromGradient(*splatter, gradient);
}

void changeDropletSprite(const MaterialPtr& newDropletMat) {
    if (!newDropletMat) return;
    for (ParticleSystem* ps : resolverSplashes()) ps->setSharedMaterial(0, newDropletMat);
}

}  // namespace

// The list is filled here, so sliceables that appear later miss the cut-face colour unless they
// are added to allSliceables.
void DeathEffectManager::awake() {
    Instance = this;
    for (Sliceable* sliceable : object().world().findComponents<Sliceable>(true))
        allSliceables.emplace_back(sliceable);
}

void DeathEffectManager::SetUpWeaponEffects(const SingleWeapon& targetWeapon) {
    if (targetWeapon.weaponSetup) SetUpWeaponEffects_2(*targetWeapon.weaponSetup);
}

// optionalInsideMat may be tinted by the first step and its color() is read by the second, so the
// cut faces must come after the droplets.
void DeathEffectManager::SetUpWeaponEffects_2(const WeaponSetup& weaponSetup) {
    changeSplashDropletColor(weaponSetup.optionalSplashGradient, weaponSetup.optionalInsideMat);
    changeInsideMaterials(allSliceables, weaponSetup.optionalInsideMat);
    changeSplashSplatterColor(weaponSetup.optionalSplashGradient);
    changeDropletSprite(weaponSetup.optionalDropletSprite);
}

BW_REFLECT(DeathEffectManager) {
    type.operation("SetUpRewardExplosionColors", &DeathEffectManager::SetUpRewardExplosionColors);
}

}  // namespace bw
