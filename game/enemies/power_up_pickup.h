#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/interactable.h"

namespace bw {

class Animator;
class AttackController;
class SwordRecord;

// A special weapon floating over the route. Cut, it flies to the ninja's hand and freezes play on
// the offer panel; taken, it replaces the sword for the rest of the level. It only exists while a
// rewarded video is ready, since the offer needs one.
class PowerUpPickup : public Interactable {
public:
    // The special weapon's record (content/records/powerups/): its first look goes to the hand,
    // its name and picture to the offer panel.
    std::string weaponRecord;
    // The model that floats, spins and flies to the hand.
    Ref<SceneObject> floatingWeapon;
    // Shown in the level's banner when the weapon is taken.
    std::string quote;
    Ref<SceneObject> optionalTutorial;

    // Once: shrinks away and sends the floating weapon to the hand.
    void onSliced() override;
    // The offer's answer: play resumes at the speed it had, and the weapon is given when `taken`.
    // The pickup is gone either way.
    void onOfferAnswered(bool taken);

    bool hasBeenCut() const { return cut_; }
    bool isFlying() const { return flying_; }
    bool offerIsOpen() const { return offerOpen_; }

protected:
    void awake() override;
    void update() override;
    // The rule of the slicing system this weapon switches on the moment it is cut; none here.
    virtual void switchOnRule() {}

private:
    void pullTowardsHand();
    void openOffer();
    void giveWeapon(const SwordRecord& record);

    bool cut_ = false;
    bool flying_ = false;
    bool offerOpen_ = false;
    // Read when created; none when the record is missing (the offer is then skipped).
    std::shared_ptr<const SwordRecord> record_;
    // The time scale play had when the offer froze it (slow motion while slicing).
    float scaleBeforeOffer_ = 1;
    std::vector<Ref<Animator>> frozenAnimators_;
    Ref<AttackController> attackController_;
};

}  // namespace bw
