#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class Sliceable;
class SavedSword;
class SwordRecord;

// Recolours what a kill looks like (splash droplets, splatter marks, cut faces) with the colours
// of the sword in hand.
class DeathEffectManager : public Component {
public:
    static inline Ref<DeathEffectManager> instance;

    // `sliceable`'s cut faces take each sword's colour too (the scene's are tracked at creation).
    void track(Sliceable& sliceable);
    void setUpWeaponEffects(const SavedSword& targetWeapon);
    void applyWeaponColours(const SwordRecord& record);
    void setUpRewardExplosionColours() {}

protected:
    void awake() override;

private:
    std::vector<Ref<Sliceable>> sliceables_;
};

}  // namespace bw
