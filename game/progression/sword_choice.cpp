/*
 * Runs the choice between two unowned swords, from picking them to the notice that follows a
 * click. offerNewSwords picks the pair, opens the panel, fills in pictures and labels, and rolls
 * both columns of decoy pictures. onOfferClicked then sets the refused sword aside, hands the
 * taken one to SwordKeeper, closes the panel and shows a timed notice. The two offer pointers
 * refer to entries of the shared ArmouryData and carry the state from the roll to the click.
 */
#include "game/progression/sword_choice.h"

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/progression/armoury_data.h"
#include "game/progression/armoury_entry.h"
#include "game/progression/sword_drawing.h"
#include "game/progression/sword_keeper.h"
#include "game/progression/upgrade_panel.h"

namespace bw {

namespace {

constexpr float kHintDelay = 3;              // real seconds
constexpr float kNoticeSeconds = 3;          // game seconds
constexpr float kPostFlightSeconds = 2;      // game seconds
constexpr float kRollOvershoot = 50;         // canvas pixels
constexpr float kRollSettleSeconds = 0.15f;  // game seconds

void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

void showPicture(const Ref<Image>& image, const SavedSword* weapon) {
    if (image && weapon && weapon->record) drawSword(*image, *weapon->record, 1);
}

// The damage label comes from the upgrade panel's current damage and not from the weapon, so both
// offers show the same figure.
void showOffer(const Ref<Text>& name, const Ref<Text>& damage, const SavedSword* weapon) {
    if (name && weapon && weapon->record)
        name->text = ArmouryEntry::upperCase(weapon->record->swordName);
    if (damage) damage->text = ArmouryEntry::damageLabel(UpgradePanel::currentDamage());
}

}  // namespace

void SwordChoice::awake() {
    armouryData = &ArmouryData::current();
}

bool SwordChoice::pickOffers() {
    firstOffer = secondOffer = nullptr;
    if (!armouryData) return false;
    // Fills the first slot, then the second, and returns true once both are taken. The address
    // check matters in the second pass, which meets the sword chosen in the first pass again. With
    // B set aside and C fresh, the first pass takes C and the second pass adds B.
    auto offer = [this](SavedSword& weapon) {
        if (!firstOffer)
            firstOffer = &weapon;
        else if (&weapon != firstOffer)
            secondOffer = &weapon;
        return secondOffer != nullptr;
    };
    // Swords never passed over come first; the ones set aside fill what is left.
    for (SavedSword& weapon : armouryData->swords)
        if (!weapon.owned && !weapon.setAside && offer(weapon)) return true;
    for (SavedSword& weapon : armouryData->swords)
        if (!weapon.owned && offer(weapon)) return true;
    if (!firstOffer) return false;
    // A single unowned sword fills both slots, so both buttons work; onOfferClicked checks for
    // this case.
    secondOffer = firstOffer;
    return true;
}

void SwordChoice::offerNewSwords() {
    // With nothing left to offer, the panel stays as it was and no roll starts.
    if (!pickOffers()) return;
    setActive(panel, true);
    startSequence(showHintsLater());
    showPicture(firstOfferPicture, firstOffer);
    showPicture(secondOfferPicture, secondOffer);
    showOffer(firstOfferName, firstOfferDamage, firstOffer);
    showOffer(secondOfferName, secondOfferDamage, secondOffer);
    clearDecoys();
    rollColumn(0);
    rollColumn(1);
}

Sequence SwordChoice::showHintsLater() {
    setActive(firstHint, false);
    setActive(secondHint, false);
    co_await waitRealSeconds(kHintDelay);
    // The player may have chosen during the wait, so the hints appear only while the panel is
    // still open.
    if (panel && panel->activeSelf()) {
        setActive(firstHint, true);
        setActive(secondHint, true);
    }
}

void SwordChoice::clearDecoys() {
    for (const Ref<SceneObject>& decoy : decoys_) {
        if (!decoy) continue;
        decoy->setActive(false);
        object().world().remove(decoy.get());
    }
    decoys_.clear();
}

// The second column rolls twice as many decoys and for longer, so the two stop one after the other.
void SwordChoice::rollColumn(int column) {
    const Ref<Image>& shown = column == 0 ? firstOfferPicture : secondOfferPicture;
    if (!shown || !firstOfferPicture || !armouryData || armouryData->swords.empty()) return;
    SceneObject* columnObj = shown->object().parentObject();
    if (!columnObj) return;
    // Seven decoys for the first column and fourteen for the second.
    const int decoys = 7 * column + 7;
    const int pictures = int(armouryData->swords.size());
    for (int a = 0; a < decoys; ++a) {
        SceneObject* decoy =
            object().world().createObject("bogusImg" + std::to_string(a), &columnObj->transform());
        decoys_.push_back(decoy);
        decoy->setLayer(firstOfferPicture->object().layer());
        decoy->addComponent<UiRect>()->sizeDelta = glm::vec2(kDecoySize);
        auto* image = decoy->addComponent<Image>();
        // Decoys ignore touches, so the rolling pictures cannot take a tap.
        image->raycastTarget = false;
        const SavedSword& pick =
            armouryData->swords[size_t(engine().random().range(0, std::max(pictures - 1, 1)))];
        if (pick.record) drawSword(*image, *pick.record, 1);
    }
    // The offered sword comes after the decoys, where the roll stops.
    shown->object().transform().setSiblingIndex(int(columnObj->transform().childCount()) - 1);
    auto* rect = columnObj->getComponent<UiRect>();
    if (!rect) return;
    // A roll still running from an earlier offer would go on writing the same position, so it is
    // stopped first. The rest position is recorded once, before the first roll moves the column;
    // reading it again later would pick up the end of the previous roll.
    engine().tweens().killTarget(rect);
    std::optional<float>& rest = columnRest_[size_t(column)];
    if (!rest) rest = rect->anchoredPosition.y;
    rect->anchoredPosition.y = *rest;
    Ref<UiRect> target = rect;
    // The tween callbacks hold a Ref and check it, since the column may be gone before the roll
    // ends.
    auto get = [target] { return target ? target->anchoredPosition.y : 0.0f; };
    auto set = [target](float y) {
        if (target) target->anchoredPosition.y = y;
    };
    // The column runs 50 pixels too far and is then pulled back. The first column climbs 7 * 300 +
    // 50 = 2150 pixels above rest in 0.9 seconds and settles at 2100; the second climbs 4250 in
    // 1.7 seconds and settles at 4200.
    const float top = rect->anchoredPosition.y + decoys * kDecoySize + kRollOvershoot;
    engine()
        .tweens()
        .to(get, set, top, 0.9f + 0.8f * float(column))
        .setEase(Ease::OutQuad)
        .setTarget(rect, rect->life())
        .onComplete([get, set, target, top] {
            if (!target) return;
            engine()
                .tweens()
                .to(get, set, top - kRollOvershoot, kRollSettleSeconds)
                .setTarget(target.get(), target->life());
        });
}

void SwordChoice::onOfferClicked(bool secondBtn) {
    SavedSword* taken = secondBtn ? secondOffer : firstOffer;
    SavedSword* passedOver = secondBtn ? firstOffer : secondOffer;
    if (!taken) return;
    // When one sword filled both slots, the refused sword is also the taken one and must not be
    // set aside.
    if (passedOver && passedOver != taken && armouryData) armouryData->setAside(*passedOver);
    if (SwordKeeper::instance)
        SwordKeeper::instance->unlockSword(*taken);
    else
        Log::error("Sword choice: no SwordKeeper in the scene; sword " +
                   std::to_string(taken->id()) + " was not unlocked");
    setActive(panel, false);
    showNewSwordNotice(*taken);
    // The notice stays for three seconds, which outlasts the two-second flight of its picture.
    invoke([this] { hideNewSwordNotice(); }, kNoticeSeconds);
}

void SwordChoice::showNewSwordNotice(const SavedSword& weapon) {
    if (noticeText) noticeText->text = "NEW WEAPON!";
    setActive(newSwordNotice, true);
    showPicture(newSwordNoticePicture, &weapon);
    if (!flyingNoticePicture || !armouryButton) return;
    Ref<SceneObject> flying = flyingNoticePicture;
    // The starting position is captured before the tween moves the picture, so that the picture
    // can be put back and hidden on arrival, ready for the next notice. Only x and y are restored;
    // z is set to 0.
    const glm::vec3 home = flying->transform().position();
    setActive(flying, true);
    tweenMove(flying->transform(), armouryButton->transform().position(), kPostFlightSeconds)
        .setTarget(&flying->transform(), flying->life())
        .onComplete([flying, home] {
            if (!flying) return;
            flying->transform().setPosition(glm::vec3(home.x, home.y, 0));
            flying->setActive(false);
        });
}

void SwordChoice::hideNewSwordNotice() {
    setActive(newSwordNotice, false);
}

BW_REFLECT(SwordChoice) {
    BW_FIELD(panel);
    BW_FIELD(firstOfferPicture);
    BW_FIELD(secondOfferPicture);
    BW_FIELD(firstOfferName);
    BW_FIELD(secondOfferName);
    BW_FIELD(firstOfferDamage);
    BW_FIELD(secondOfferDamage);
    BW_FIELD(firstHint);
    BW_FIELD(secondHint);
    BW_FIELD(noticeText);
    BW_FIELD(newSwordNotice);
    BW_FIELD(newSwordNoticePicture);
    BW_FIELD(flyingNoticePicture);
    BW_FIELD(armouryButton);
    BW_OPERATION(offerNewSwords);
    BW_OPERATION(onOfferClicked);
    BW_OPERATION(hideNewSwordNotice);
}

}  // namespace bw
