#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class Sliceable;
class SingleWeapon;
class WeaponSetup;

// Recolours what a kill looks like (splash droplets, splatter marks, cut faces) with the colours
// of the sword in hand.
class DeathEffectManager : public Component {
public:
    static inline Ref<DeathEffectManager> Instance;

    std::vector<Ref<Sliceable>> allSliceables;

    void SetUpWeaponEffects(const SingleWeapon& targetWeapon);
    void SetUpWeaponEffects_2(const WeaponSetup& weaponSetup);
    void SetUpRewardExplosionColors() {}

protected:
    void awake() override;
};

}  // namespace bw
