/*
 * Runs the choice between two new swords. ShowcaseNewWeapon finds the swords to offer, opens the
 * canvas and rolls two columns of pictures that stop on them. UnlockWeaponClicked gives the chosen
 * one to the sword keeper, marks the other as passed over, closes the canvas and shows a notice.
 * firstWeapon and secondWeapon carry the offer between these steps; they point into the
 * catalogue's list, so its entries must stay in place in the meantime.
 */
#include "game/progression/weapon_unlock_ui.h"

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
#include "game/progression/armory_data.h"
#include "game/progression/newest_weapon_manager.h"

namespace bw {

namespace {

constexpr float kHintDelay = 3;
constexpr float kNoticeSeconds = 3;
constexpr float kPostFlightSeconds = 2;
constexpr float kRollOvershoot = 50;
constexpr float kRollSettleSeconds = 0.15f;

void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

// A sword with no linked record leaves the image as it was.
void showPicture(const Ref<Image>& image, const SingleWeapon* weapon) {
    if (image && weapon && weapon->weaponSetup)
        showWeaponPicture(*image, weapon->weaponSetup->weaponSprite);
}

}  // namespace

void WeaponUnlockUI::awake() {
    // Keeps a pointer to the catalogue rather than a copy, so marks such as backLog land in the
    // catalogue itself.
    armoryData = &ArmoryData::Get();
}

// Returns false when no locked sword is left. If sword 0 is owned, 1 was set aside and 2 is fresh,
// the first pass picks 2 and the second adds 1, so the offer is 2 and 1.
bool WeaponUnlockUI::FindTheNextWeaponsToDisplay() {
    firstWeapon = secondWeapon = nullptr;
    if (!armoryData) return false;
    // Fills the first free slot and returns true once both are taken. The second pass meets the
    // first pass's pick again, so the same sword must not count twice.
    auto offer = [this](SingleWeapon& weapon) {
        if (!firstWeapon)
            firstWeapon = &weapon;
        else if (&weapon != firstWeapon)
            secondWeapon = &weapon;
        return secondWeapon != nullptr;
    };
    // Swords never passed over come first; the ones set aside fill what is left.
    for (SingleWeapon& weapon : armoryData->allWeapons)
        if (!weapon.available && !weapon.backLog && offer(weapon)) return true;
    for (SingleWeapon& weapon : armoryData->allWeapons)
        if (!weapon.available && offer(weapon)) return true;
    if (!firstWeapon) return false;
    // Only one locked sword remains: both columns show it, and either button takes it.
    secondWeapon = firstWeapon;
    return true;
}

void WeaponUnlockUI::ShowcaseNewWeapon() {
    // With every sword owned the canvas does not open at all.
    if (!FindTheNextWeaponsToDisplay()) return;
    setActive(myCanv, true);
    startSequence(ShowHintsLater());
    showPicture(firstWeaponImg, firstWeapon);
    showPicture(secondWeaponImg, secondWeapon);
    RollColumn(0);
    RollColumn(1);
}

Sequence WeaponUnlockUI::ShowHintsLater() {
    setActive(helpOneObj, false);
    setActive(helpTwoObj, false);
    co_await waitRealSeconds(kHintDelay);
    // The player may have chosen during the wait, in which case the hints stay hidden.
    if (myCanv && myCanv->activeSelf()) {
        setActive(helpOneObj, true);
        setActive(helpTwoObj, true);
    }
}

// The second column rolls twice as many decoys and for longer, so the two stop one after the other.
void WeaponUnlockUI::RollColumn(int column) {
    const Ref<Image>& shown = column == 0 ? firstWeaponImg : secondWeaponImg;
    // The decoys are drawn from the catalogue, so an empty one leaves nothing to roll.
    if (!shown || !firstWeaponImg || !armoryData || armoryData->allWeapons.empty()) return;
    SceneObject* columnObj = shown->object().parentObject();
    if (!columnObj) return;
    // Gives 7 decoys for column 0 and 14 for column 1.
    const int decoys = 7 * column + 7;
    const int pictures = int(armoryData->allWeapons.size());
    for (int a = 0; a < decoys; ++a) {
        SceneObject* decoy =
            object().world().createObject("bogusImg" + std::to_string(a), &columnObj->transform());
        decoy->setLayer(firstWeaponImg->object().layer());
        decoy->addComponent<UiRect>()->sizeDelta = glm::vec2(kDecoySize);
        auto* image = decoy->addComponent<Image>();
        // The decoys are only decoration and must not catch taps.
        image->raycastTarget = false;
        const SingleWeapon& pick =
            armoryData->allWeapons[size_t(engine().random().range(0, std::max(pictures - 1, 1)))];
        if (pick.weaponSetup) showWeaponPicture(*image, pick.weaponSetup->weaponSprite);
    }
    // The offered sword comes after the decoys, where the roll stops.
    shown->object().transform().setSiblingIndex(int(columnObj->transform().childCount()) - 1);
    auto* rect = columnObj->getComponent<UiRect>();
    if (!rect) return;
    Ref<UiRect> target = rect;
    // Getter and setter hold a Ref and test it, so a column destroyed in mid-roll is not touched.
    auto get = [target] { return target ? target->anchoredPosition.y : 0.0f; };
    auto set = [target](float y) {
        if (target) target->anchoredPosition.y = y;
    };
    // Each decoy adds one picture height to the climb, and the overshoot takes it 50 further.
    // Column 0 climbs 7 heights plus 50 in 0.9 seconds, column 1 climbs 14 plus 50 in 1.7; each
    // then drops back by 50 in 0.15 seconds, which lines the offered sword up.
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

void WeaponUnlockUI::UnlockWeaponClicked(bool secondBtn) {
    SingleWeapon* taken = secondBtn ? secondWeapon : firstWeapon;
    SingleWeapon* passedOver = secondBtn ? firstWeapon : secondWeapon;
    if (!taken) return;
    // When one sword fills both slots the two pointers are equal, and the sword being taken must
    // not be marked as passed over. A marked sword is offered again only when too few fresh ones
    // are left.
    if (passedOver && passedOver != taken) passedOver->backLog = true;
    if (NewestWeaponManager::Instance)
        NewestWeaponManager::Instance->NewWeaponUnlocked(*taken);
    else
        Log::error("No sword keeper in the scene to take the new sword");
    setActive(myCanv, false);
    ShowNewWeaponPost(*taken);
    // The notice stays for 3 seconds, longer than the 2-second flight of its picture, so the
    // flight ends before the notice closes.
    invoke([this] { DisableNewPostWarn(); }, kNoticeSeconds);
}

void WeaponUnlockUI::ShowNewWeaponPost(const SingleWeapon& weapon) {
    if (descriptionTxt) descriptionTxt->text = "NEW WEAPON!";
    setActive(fullPostObj, true);
    showPicture(newWeaponPostImg, &weapon);
    // The notice itself is already up; without the picture or the armoury button's place only the
    // flight is left out.
    if (!imgToMovePostObj || !armoryBtnPos) return;
    Ref<SceneObject> flying = imgToMovePostObj;
    // Remembered before the move starts, so the picture can be put back for the next notice.
    const glm::vec3 home = flying->transform().position();
    setActive(flying, true);
    tweenMove(flying->transform(), armoryBtnPos->transform().position(), kPostFlightSeconds)
        .setTarget(&flying->transform(), flying->life())
        .onComplete([flying, home] {
            if (!flying) return;
            // Restores x and y from the start, but sets z to 0 whatever it was.
            flying->transform().setPosition(glm::vec3(home.x, home.y, 0));
            flying->setActive(false);
        });
}

void WeaponUnlockUI::DisableNewPostWarn() {
    setActive(fullPostObj, false);
}

BW_REFLECT(WeaponUnlockUI) {
    type.field("myCanv", &WeaponUnlockUI::myCanv);
    type.field("firstWeaponImg", &WeaponUnlockUI::firstWeaponImg);
    type.field("secondWeaponImg", &WeaponUnlockUI::secondWeaponImg);
    type.field("helpOneObj", &WeaponUnlockUI::helpOneObj);
    type.field("helpTwoObj", &WeaponUnlockUI::helpTwoObj);
    type.field("descriptionTxt", &WeaponUnlockUI::descriptionTxt);
    type.field("fullPostObj", &WeaponUnlockUI::fullPostObj);
    type.field("newWeaponPostImg", &WeaponUnlockUI::newWeaponPostImg);
    type.field("imgToMovePostObj", &WeaponUnlockUI::imgToMovePostObj);
    type.field("armoryBtnPos", &WeaponUnlockUI::armoryBtnPos);
    type.operation("ShowcaseNewWeapon", &WeaponUnlockUI::ShowcaseNewWeapon);
    type.operation("UnlockWeaponClicked", &WeaponUnlockUI::UnlockWeaponClicked);
    type.operation("DisableNewPostWarn", &WeaponUnlockUI::DisableNewPostWarn);
}

}  // namespace bw
