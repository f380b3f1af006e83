/*
 * Offers a special weapon when its pickup is cut. onSliced() detaches the floating weapon,
 * update() pulls it to the ninja's hand, and openOffer() freezes play and shows the panel. The
 * answer comes back to onOfferAnswered(), which unfreezes play, hands over the weapon if it was
 * taken and removes the pickup. The flags cut_, flying_ and offerOpen_ mark these stages and keep
 * each from running twice. A missing weapon, ninja, panel or record shortens the path but still
 * leads to onOfferAnswered().
 */
#include "game/enemies/power_up_pickup.h"

#include "engine/anim/animator.h"
#include "engine/platform/base/log.h"
#include "engine/platform/services/publisher.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/math.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "game/core/publisher_access.h"
#include "game/player/attack_controller.h"
#include "game/player/death_effect_manager.h"
#include "game/player/pull_step.h"
#include "game/progression/power_up_offer.h"
#include "game/progression/sword_keeper.h"
#include "game/progression/sword_record.h"
#include "game/ui/level_banners.h"
#include "game/ui/level_hud.h"

namespace bw {

namespace {

constexpr float kSpinSpeed = 180;             // degrees per second about the vertical
constexpr float kShrunkScale = 0.1f;          // of the pickup's size
constexpr float kShrinkSeconds = 1;           // game time
constexpr float kPullSpeed = 30;              // metres per real second while the ninja walks
constexpr float kFastPullSpeed = 60;          // metres per real second otherwise
constexpr float kPullTurnSpeed = 300;         // degrees per second of game time
constexpr float kReachedHandDistance = 0.1f;  // metres

}  // namespace

void PowerUpPickup::awake() {
    attackController_ = object().world().findComponent<AttackController>();
    const Publisher* sdk = publisher();
    // The pickup stays in the level only if a rewarded video is ready at this moment; otherwise it
    // removes itself and its tutorial. The record may still be null afterwards, so later steps
    // test it.
    if (sdk && sdk->isRewardedVideoReady()) {
        record_ = engine().content().record<SwordRecord>(weaponRecord);
        return;
    }
    World& world = object().world();
    if (optionalTutorial) world.remove(optionalTutorial.get());
    world.remove(&object());
}

void PowerUpPickup::update() {
    // Once the weapon flies, the pull sets its rotation, so the idle spin must not run as well.
    if (flying_) return pullTowardsHand();
    if (!cut_ && floatingWeapon)
        floatingWeapon->transform().rotate({0, kSpinSpeed * engine().time().deltaTime(), 0}, true);
}

void PowerUpPickup::onSliced() {
    if (cut_) return;
    cut_ = true;
    Interactable::onSliced();
    // A tween already running on the pickup would compete with the shrinking.
    engine().tweens().killTarget(&transform());
    tweenScale(transform(), kShrunkScale, kShrinkSeconds);
    if (record_ && DeathEffectManager::instance)
        DeathEffectManager::instance->applyWeaponColours(*record_);
    if (optionalTutorial) optionalTutorial->setActive(false);
    switchOnRule();
    if (!floatingWeapon) {
        Log::warning("Special weapon pickup " + object().name +
                     ": no floating weapon to fly to the hand; the offer opens at once");
        return openOffer();
    }
    // Taken off the pickup so that it does not shrink with it; from here on it must be removed
    // separately.
    floatingWeapon->transform().setParent(nullptr);
    flying_ = true;
}

void PowerUpPickup::pullTowardsHand() {
    // If the weapon or the ninja vanishes in flight, the offer opens at once instead of the pull
    // going on without an end.
    if (!floatingWeapon || !attackController_) return openOffer();
    // The hand moves with the ninja's animation, so it is looked up anew every frame.
    const SceneObject* hand = attackController_->swordHand.get();
    const Transform& target = hand ? hand->transform() : attackController_->transform();
    const Time& time = engine().time();
    const float speed =
        attackController_->state == PlayerState::Walking ? kPullSpeed : kFastPullSpeed;
    Transform& flyer = floatingWeapon->transform();
    flyer.setPosition(moveTowards(flyer.position(), target.position(), pullStep(time, speed)));
    // The turn follows game time: at normal speed a frame of 0.02 s allows 300 * 0.02 = 6 degrees,
    // and slow motion allows less.
    flyer.setRotation(
        rotateTowards(flyer.rotation(), target.rotation(), kPullTurnSpeed * time.deltaTime()));
    if (glm::distance(flyer.position(), target.position()) < kReachedHandDistance) openOffer();
}

void PowerUpPickup::openOffer() {
    // The pull is over: the offer opens once.
    flying_ = false;
    if (offerOpen_) return;
    offerOpen_ = true;
    // Saved before the freeze, because the cut may come during slow motion: a scale of 0.2 now is
    // 0.2 again after the answer.
    scaleBeforeOffer_ = engine().time().timeScale();
    engine().time().setTimeScale(0);
    if (attackController_) attackController_->setTimeScale(0);
    // Animations that ignore the time scale would go on moving behind the panel.
    for (Animator* animator : object().world().findComponents<Animator>()) {
        // Only animators changed here are remembered, so the answer does not switch others to
        // unscaled time.
        if (!animator->unscaledTime) continue;
        animator->unscaledTime = false;
        frozenAnimators_.emplace_back(animator);
    }
    PowerUpOffer* offer = PowerUpOffer::instance.get();
    // Play is already frozen, so a missing panel or record must still go through onOfferAnswered()
    // to set time going again.
    if (!offer || !record_) {
        Log::warning("Special weapon pickup " + object().name + ": " +
                     (record_ ? "the level has no offer panel"
                              : "no weapon record \"" + weaponRecord + "\"") +
                     "; play goes on without the weapon");
        return onOfferAnswered(false);
    }
    // The panel keeps this callback while it is open, and the pickup may be gone by the time it
    // answers.
    Ref<PowerUpPickup> self = this;
    offer->open(
        record_->picture,
        [self](bool taken) {
            if (self) self->onOfferAnswered(taken);
        },
        record_->swordName);
}

void PowerUpPickup::onOfferAnswered(bool taken) {
    // Ignores a second answer, or one that comes with no offer open, which would otherwise restore
    // a stale time scale.
    if (!offerOpen_) return;
    offerOpen_ = false;
    engine().time().setTimeScale(scaleBeforeOffer_);
    for (const Ref<Animator>& animator : frozenAnimators_)
        if (animator) animator->unscaledTime = true;
    frozenAnimators_.clear();
    // The ninja gets the saved world scale, not a value of its own from before the freeze.
    if (attackController_) attackController_->setTimeScale(scaleBeforeOffer_);
    if (taken) {
        if (LevelBanners::instance)
            LevelBanners::instance->startSequence(LevelBanners::instance->showPickup(quote));
        if (record_) giveWeapon(*record_);
    }
    World& world = object().world();
    // The weapon no longer hangs under the pickup after the cut, so removing the pickup alone
    // would leave it in the world.
    if (floatingWeapon) world.remove(floatingWeapon.get());
    world.remove(&object());
}

// Swaps the ninja's sword for the first of the record's looks. Each check that can fail comes
// before the old sword is touched, so on failure the ninja still holds it.
void PowerUpPickup::giveWeapon(const SwordRecord& record) {
    if (!attackController_ || !attackController_->swordHand || record.levelLooks.empty()) {
        Log::warning("Special weapon " + record.swordName +
                     ": no sword hand or no look to give; the ninja keeps the sword it has");
        return;
    }
    Transform& hand = attackController_->swordHand->transform();
    SceneObject* weapon =
        engine().instantiate(record.levelLooks.front().name, hand.position(), hand.rotation());
    if (!weapon) {
        Log::warning("Special weapon " + record.swordName + ": its look \"" +
                     record.levelLooks.front().name +
                     "\" could not be made; the ninja keeps the sword it has");
        return;
    }
    // Removed only now that the new weapon exists.
    if (attackController_->sword) object().world().remove(attackController_->sword.get());
    // Parent first: the local position and rotation set next are relative to the hand.
    weapon->transform().setParent(&hand);
    weapon->transform().setLocalPosition(SwordKeeper::kHandOffset);
    weapon->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    attackController_->holdSword(weapon);
    // Comes after holdSword(), so the display looks for the sword when the new one is already in
    // hand.
    if (LevelHud::instance) LevelHud::instance->findSword();
}

BW_REFLECT(PowerUpPickup) {
    // Names Interactable as the base, whose own reflection registers onSliced.
    type.base<Interactable>();
    BW_FIELD(weaponRecord);
    BW_FIELD(floatingWeapon);
    BW_FIELD(quote);
    BW_FIELD(optionalTutorial);
    BW_OPERATION(onOfferAnswered);
}

}  // namespace bw
