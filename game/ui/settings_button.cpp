/*
 * Opens and closes a pause panel and passes its buttons on to the publisher SDK. SettingsClicked
 * saves the time scale, stops time and audio, and puts real-time animators on the stopped clock.
 * SettingsClosed undoes this from the saved scale and animator list, so the two work as a pair.
 * While the panel is open, a flag on DrawLine says so.
 */
#include "game/ui/settings_button.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/base/log.h"
#include "engine/platform/services/publisher.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/slicing/draw_line.h"

namespace bw {

namespace {

void setTimeScale(float scale) {
    if (auto* ac = engine().world().findComponent<AttackController>())
        ac->SetTimeScale(scale, false);
    else
        engine().time().setTimeScale(scale);
}

void pauseAllAudio(bool paused) {
    if (auto* audio = engine().system<AudioSystem>()) audio->setPaused(paused);
}

}  // namespace

void SettingsButton::awake() {
    drawLine = object().world().findComponent<DrawLine>();
}

bool SettingsButton::ShouldShowPrivacySettings() const {
    const Publisher* sdk = publisher();
    return sdk && sdk->hasConsent();
}

void SettingsButton::SettingsClicked() {
    const float scale = engine().time().timeScale();
    // A scale of 0 means time already stands still, for instance because the panel is open. Going
    // on would save that 0, and closing would then bring back a frozen game.
    if (scale == 0) return;
    timeScalePrePause = scale;
    setTimeScale(0);
    pauseAllAudio(true);
    if (settingsPanel) settingsPanel->setActive(true);
    // Animators on unscaled time ignore the zero scale and would keep moving. Only the ones
    // switched here are remembered, so closing leaves the others on game time.
    for (Animator* animator : engine().world().findComponents<Animator>()) {
        if (!animator->unscaledTime) continue;
        animator->unscaledTime = false;
        allAnimatorsUnscaledTime.emplace_back(animator);
    }
    // The dialog button and the two links exclude each other. Without consent, or without an SDK
    // to ask, the links show.
    const bool privacyDialog = ShouldShowPrivacySettings();
    if (privacySettingsObj) privacySettingsObj->setActive(privacyDialog);
    if (termsObj) termsObj->setActive(!privacyDialog);
    if (privacyObj) privacyObj->setActive(!privacyDialog);
    if (drawLine) drawLine->settingsOpened = true;
}

void SettingsButton::SettingsClosed() {
    if (drawLine) drawLine->settingsOpened = false;
    auto* ac = engine().world().findComponent<AttackController>();
    // A walking player resumes at full speed whatever was saved: a stored 0.3 becomes 1 here,
    // while in other states 0.3 comes back.
    if (ac && ac->MyState == PlayerState::WALKING) timeScalePrePause = 1;
    setTimeScale(timeScalePrePause);
    // Music stays off when the player switched sound off.
    pauseAllAudio(!isOn(keys::sound));
    if (settingsPanel) settingsPanel->setActive(false);
    // Tests each ref first, as an animator can go away while the panel is open. The list is then
    // emptied so that the next opening starts afresh.
    for (const Ref<Animator>& animator : allAnimatorsUnscaledTime)
        if (animator && !animator->unscaledTime) animator->unscaledTime = true;
    allAnimatorsUnscaledTime.clear();
}

// The member pointer picks which address to read, so both link buttons share one set of checks. A
// missing record, a missing SDK or an empty address opens nothing and logs a warning.
void SettingsButton::openLink(const std::string LegalLinks::*url) const {
    auto links = engine().content().record<LegalLinks>(legalLinks);
    Publisher* sdk = publisher();
    if (!links || !sdk || ((*links).*url).empty()) {
        Log::warning("No web page set for the settings link");
        return;
    }
    sdk->openUrl((*links).*url);
}

void SettingsButton::PrivacyBtnCliked() {
    openLink(&LegalLinks::privacyPolicyUrl);
}

void SettingsButton::TermsOfUseClicked() {
    openLink(&LegalLinks::termsOfUseUrl);
}

void SettingsButton::PrivacySettingsClicked() {
    if (Publisher* sdk = publisher()) sdk->showPrivacySettings();
}

void SettingsButton::RateUsClicked() {
    Log::info("Clicked rate us!");
    if (Publisher* sdk = publisher()) sdk->showRateUsPrompt();
}

BW_REFLECT(LegalLinks) {
    type.field("privacyPolicyUrl", &LegalLinks::privacyPolicyUrl)
        .field("termsOfUseUrl", &LegalLinks::termsOfUseUrl);
}

// The saved time scale, the animator list and drawLine are not registered, since the methods above
// fill them at run time.
BW_REFLECT(SettingsButton) {
    type.field("settingsPanel", &SettingsButton::settingsPanel)
        .field("privacyObj", &SettingsButton::privacyObj)
        .field("termsObj", &SettingsButton::termsObj)
        .field("privacySettingsObj", &SettingsButton::privacySettingsObj)
        .field("legalLinks", &SettingsButton::legalLinks)
        .operation("SettingsClicked", &SettingsButton::SettingsClicked)
        .operation("SettingsClosed", &SettingsButton::SettingsClosed)
        .operation("PrivacyBtnCliked", &SettingsButton::PrivacyBtnCliked)
        .operation("TermsOfUseClicked", &SettingsButton::TermsOfUseClicked)
        .operation("PrivacySettingsClicked", &SettingsButton::PrivacySettingsClicked)
        .operation("RateUsClicked", &SettingsButton::RateUsClicked);
}

}  // namespace bw
