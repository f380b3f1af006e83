/*
 * Runs one offer from opening to a single yes or no. Opening stores the callback and shows the
 * panel; a declined offer, a video that isn't ready and a finished video all end in answer, which
 * closes the panel and calls back.
 */
#include "game/progression/power_up_offer.h"

#include <utility>

#include "engine/platform/services/publisher.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/publisher_access.h"
#include "game/progression/sword_record.h"

namespace bw {

void PowerUpOffer::awake() {
    instance = this;
    // The button handlers hold a Ref and test it, so a click after the component is gone does
    // nothing.
    Ref<PowerUpOffer> self = this;
    if (videoButton)
        videoButton->clicked.add([self] {
            if (self) self->onWatchVideoClicked();
        });
    if (declineButton)
        declineButton->clicked.add([self] {
            if (self) self->onDeclineClicked();
        });
}

void PowerUpOffer::open(const SwordPicture& imgSprite, std::function<void(bool)> callback,
                        const std::string& nameOfSpecialWeapon) {
    offeredSwordName = nameOfSpecialWeapon;
    if (panel) panel->setActive(true);
    if (weaponPicture) showSwordPicture(*weaponPicture, imgSprite);
    onAnswer = std::move(callback);
}

void PowerUpOffer::onWatchVideoClicked() {
    Publisher* sdk = publisher();
    // With no video to show, the offer counts as declined, so the waiting caller still gets its
    // answer.
    if (!sdk || !sdk->isRewardedVideoReady()) {
        answer(false);
        return;
    }
    Ref<PowerUpOffer> self = this;
    // The panel stays up until the video reports back. A sword named "Katana" gives the placement
    // "KatanaspecialWeapon".
    sdk->showRewardedVideo(offeredSwordName + "specialWeapon", [self](bool ok) {
        if (self) self->onVideoFinished(ok);
    });
}

void PowerUpOffer::onVideoFinished(bool isSuccess) {
    answer(isSuccess);
}

void PowerUpOffer::onDeclineClicked() {
    answer(false);
}

void PowerUpOffer::answer(bool use) {
    if (panel) panel->setActive(false);
    // Emptied before the call, so a callback that opens a new offer keeps its new callback, and a
    // second answer finds nothing to call.
    auto callback = std::exchange(onAnswer, nullptr);
    if (callback) callback(use);
}

BW_REFLECT(PowerUpOffer) {
    BW_FIELD(panel);
    BW_FIELD(videoButton);
    BW_FIELD(declineButton);
    BW_FIELD(weaponPicture);
    BW_OPERATION(onWatchVideoClicked);
    BW_OPERATION(onVideoFinished);
    BW_OPERATION(onDeclineClicked);
}

}  // namespace bw
