#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"

namespace bw {

class ArmoryData;
class AttackController;
class SingleWeapon;

// The level's sword keeper: puts the equipped sword in the ninja's hand, levels it with the damage
// upgrade and swaps it when a new sword is unlocked or equipped.
class NewestWeaponManager : public Component {
public:
    static inline Ref<NewestWeaponManager> Instance;

    // The sword's local place in the hand.
    static constexpr glm::vec3 kHandOffset{0.01f, -0.028f, -0.008f};

    Ref<AttackController> ac;
    ArmoryData* armoryData = nullptr;
    // The equipped entry of the catalogue.
    SingleWeapon* myCurrentWeapon = nullptr;
    // The burst played when the sword levels up.
    TemplateRef levelUpExplosion;
    Ref<SceneObject> dmgUpgradeCam;
    // The showcase wait now running, if any.
    SequenceHandle tierUpCo;
    // Set while a new sword is being chosen.
    bool lockUpgradeCam = false;

    // The damage level was just raised: level the sword, or open the new-sword choice at level 3.
    void WeaponUpgradedClicked();
    void NewWeaponUnlocked(SingleWeapon& neweWeapon);
    void NewWeaponEquipped(SingleWeapon& newWeapon, bool spawnWeapon);
    void SpawnCurrentLeveledWeapon();
    void ChangeWeaponTo(const TemplateRef& weaponObj);
    void PlayExplosion();
    void SetUpParticleSystemTrail(SceneObject& swordObj);
    void CheckForPerstige();
    // The release moment of the ninja's sword throw: the old sword flies off, the new one returns.
    void ReleaseOldSwordOnAnim();
    void ReturnNewSword();
    // Ends the showcase wait (the level has started).
    void CutBackToNormCam();

    // The template of the equipped sword's look at its level (level 3's above 3).
    TemplateRef CurrentLevelLook() const;

protected:
    void awake() override;
    void start() override;

private:
    SceneObject* hand() const;
    SceneObject* spawnSword(const TemplateRef& look);
    void holdInHand(SceneObject& sword);
    void startShowcaseWait();
    Sequence ShowcaseWait();
    Sequence ReturnSequence(Ref<SceneObject> sword);
    void refreshUpgradePanel();

    Ref<SceneObject> flyingSword_;
    Ref<SceneObject> fallbackHolder_;
};

}  // namespace bw
