#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"

namespace bw {

class ArmouryData;
class AttackController;
class SavedSword;

// The level's sword keeper: puts the equipped sword in the ninja's hand, levels it with the damage
// upgrade and swaps it when a new sword is unlocked or equipped.
class SwordKeeper : public Component {
public:
    static inline Ref<SwordKeeper> instance;

    // The sword's local place in the hand, in metres.
    static constexpr glm::vec3 kHandOffset{0.01f, -0.028f, -0.008f};

    Ref<AttackController> attackController;
    ArmouryData* armouryData = nullptr;
    // The equipped entry of the catalogue.
    SavedSword* equippedSword = nullptr;
    // The burst played when the sword levels up.
    TemplateRef levelUpBurst;
    // The showcase wait now running, if any.
    SequenceHandle runningShowcase;
    // Set while a new sword is being chosen.
    bool choosingNewSword = false;

    // The damage level was just raised: level the sword, or open the new-sword choice at level 3.
    void onDamageUpgraded();
    void unlockSword(SavedSword& neweWeapon);
    void equipSword(SavedSword& newWeapon, bool spawnWeapon);
    void spawnEquippedSword();
    void holdSwordLook(const TemplateRef& weaponObj);
    void playLevelUpBurst();
    void setUpTrail(SceneObject& swordObj);
    void checkForPrestige();
    // The release moment of the ninja's sword throw: the old sword flies off, the new one returns.
    void onSwordThrowReleased();
    void returnNewSword();
    // Ends the showcase wait (the level has started).
    void endShowcase();

    // The template of the equipped sword's look at its level (level 3's above 3).
    TemplateRef equippedSwordLook() const;

protected:
    void awake() override;
    void start() override;

private:
    SceneObject* hand() const;
    SceneObject* spawnSword(const TemplateRef& look);
    void holdInHand(SceneObject& sword);
    void startShowcaseWait();
    Sequence showcaseWait();
    Sequence returnSequence(Ref<SceneObject> sword);
    void refreshUpgradePanel();

    Ref<SceneObject> flyingSword_;
    Ref<SceneObject> fallbackHolder_;
};

}  // namespace bw
