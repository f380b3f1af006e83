/*
 * Runs the special-weapon offer. ActivatePanel stores the caller's callback and opens the panel,
 * and both buttons end in Answer, which closes it and passes back true or false. Accepting goes
 * through a rewarded video whose result arrives later in RVFinished; declining answers false at
 * once.
 */
#include "game/progression/spcial_weapon_ui.h"

#include <utility>

#include "engine/platform/services/publisher.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/publisher_access.h"
#include "game/progression/weapon_setup.h"

namespace bw {

void SpcialWeaponUI::awake() {
    Instance = this;
    // The handlers test this Ref before use, since a click may come after the component has gone.
    Ref<SpcialWeaponUI> self = this;
    if (rvBtn)
        rvBtn->clicked.add([self] {
            if (self) self->StartRv();
        });
    if (noThanksBtn)
        noThanksBtn->clicked.add([self] {
            if (self) self->LoseItClicked();
        });
}

void SpcialWeaponUI::ActivatePanel(const WeaponPicture& imgSprite,
                                   std::function<void(bool)> callback,
                                   const std::string& nameOfSpecialWeapon) {
    nameOfMyWeapon = nameOfSpecialWeapon;
    if (myPanel) myPanel->setActive(true);
    if (specialWepaonImg) showWeaponPicture(*specialWepaonImg, imgSprite);
    myCallback = std::move(callback);
}

void SpcialWeaponUI::StartRv() {
    Publisher* sdk = publisher();
    // The caller is waiting for its callback, so having no video to show must still produce an
    // answer.
    if (!sdk || !sdk->isRewardedVideoReady()) {
        Answer(false);
        return;
    }
    Ref<SpcialWeaponUI> self = this;
    sdk->showRewardedVideo(nameOfMyWeapon + "specialWeapon", [self](bool ok) {
        if (self) self->RVFinished(ok);
    });
}

void SpcialWeaponUI::RVFinished(bool isSuccess) {
    Answer(isSuccess);
}

void SpcialWeaponUI::LoseItClicked() {
    Answer(false);
}

void SpcialWeaponUI::Answer(bool use) {
    if (myPanel) myPanel->setActive(false);
    // The member is emptied before the call, so a second answer finds nothing to run, and a
    // callback that opens the panel again does not have its new callback wiped.
    auto callback = std::exchange(myCallback, nullptr);
    if (callback) callback(use);
}

BW_REFLECT(SpcialWeaponUI) {
    type.field("myPanel", &SpcialWeaponUI::myPanel);
    type.field("rvBtn", &SpcialWeaponUI::rvBtn);
    type.field("noThanksBtn", &SpcialWeaponUI::noThanksBtn);
    type.field("specialWepaonImg", &SpcialWeaponUI::specialWepaonImg);
    type.operation("StartRv", &SpcialWeaponUI::StartRv);
    type.operation("RVFinished", &SpcialWeaponUI::RVFinished);
    type.operation("LoseItClicked", &SpcialWeaponUI::LoseItClicked);
}

}  // namespace bw
