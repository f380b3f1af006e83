/*
 * Asks whether a picked-up weapon should be used in return for a video, and reports the reply
 * once. The caller's callback waits in onAnswer while the panel is open; every way out passes
 * through answer, which hides the panel before calling it. The static instance is set in awake, so
 * the offer can be reached only after that.
 */
#include "game/progression/special_weapon_offer.h"

#include <utility>

#include "engine/platform/services/publisher.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/publisher_access.h"
#include "game/progression/sword_record.h"

namespace bw {

void SpecialWeaponOffer::awake() {
    instance = this;
    Ref<SpecialWeaponOffer> self = this;
    if (videoButton)
        videoButton->clicked.add([self] {
            if (self) self->onWatchVideoClicked();
        });
    if (declineButton)
        declineButton->clicked.add([self] {
            if (self) self->onDeclineClicked();
        });
}

void SpecialWeaponOffer::open(const SwordPicture& imgSprite, std::function<void(bool)> callback,
                              const std::string& nameOfSpecialWeapon) {
    offeredSwordName = nameOfSpecialWeapon;
    if (panel) panel->setActive(true);
    if (weaponPicture) showSwordPicture(*weaponPicture, imgSprite);
    onAnswer = std::move(callback);
}

void SpecialWeaponOffer::onWatchVideoClicked() {
    Publisher* sdk = publisher();
    // A missing publisher or an unready video is answered with false at once, so the caller isn't
    // left waiting.
    if (!sdk || !sdk->isRewardedVideoReady()) {
        answer(false);
        return;
    }
    // The video may end after this component is gone; the Ref is tested before the result is used.
    Ref<SpecialWeaponOffer> self = this;
    sdk->showRewardedVideo(offeredSwordName + "specialWeapon", [self](bool ok) {
        if (self) self->onVideoFinished(ok);
    });
}

void SpecialWeaponOffer::onVideoFinished(bool isSuccess) {
    answer(isSuccess);
}

void SpecialWeaponOffer::onDeclineClicked() {
    answer(false);
}

void SpecialWeaponOffer::answer(bool use) {
    if (panel) panel->setActive(false);
    // Taking the callback out first leaves onAnswer free for an offer opened from inside the call,
    // and makes a repeated answer harmless to the caller.
    auto callback = std::exchange(onAnswer, nullptr);
    if (callback) callback(use);
}

BW_REFLECT(SpecialWeaponOffer) {
    BW_FIELD(panel);
    BW_FIELD(videoButton);
    BW_FIELD(declineButton);
    BW_FIELD(weaponPicture);
    BW_OPERATION(onWatchVideoClicked);
    BW_OPERATION(onVideoFinished);
    BW_OPERATION(onDeclineClicked);
}

}  // namespace bw
