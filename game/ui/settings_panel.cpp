#include "game/ui/settings_panel.h"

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
#include "game/slicing/swipe_line.h"
#include "game/ui/sound_switches.h"

namespace bw {

namespace {

void setTimeScale(float scale) {
    if (auto* attackController = engine().world().findComponent<AttackController>())
        attackController->setTimeScale(scale);
    else
        engine().time().setTimeScale(scale);
}

void pauseAllAudio(bool paused) {
    if (auto* audio = engine().system<AudioSystem>()) audio->setPaused(paused);
}

}  // namespace

void SettingsPanel::awake() {
    swipeLine = object().world().findComponent<SwipeLine>();
}

bool SettingsPanel::shouldShowPrivacySettings() const {
    const Publisher* sdk = publisher();
    return sdk && sdk->hasConsent();
}

void SettingsPanel::onSettingsClicked() {
    const float scale = engine().time().timeScale();
    if (scale == 0) return;
    timeScaleBeforePause = scale;
    setTimeScale(0);
    pauseAllAudio(true);
    if (panel) panel->setActive(true);
    for (Animator* animator : engine().world().findComponents<Animator>()) {
        if (!animator->unscaledTime) continue;
        animator->unscaledTime = false;
        pausedRealTimeAnimators.emplace_back(animator);
    }
    showSwitches();
    const bool privacyDialog = shouldShowPrivacySettings();
    if (privacySettingsButton) privacySettingsButton->setActive(privacyDialog);
    if (termsLink) termsLink->setActive(!privacyDialog);
    if (privacyLink) privacyLink->setActive(!privacyDialog);
}

void SettingsPanel::onSettingsClosed() {
    auto* attackController = engine().world().findComponent<AttackController>();
    if (attackController && attackController->state == PlayerState::Walking)
        timeScaleBeforePause = 1;
    setTimeScale(timeScaleBeforePause);
    // Music stays off when the player switched sound off.
    pauseAllAudio(!isOn(keys::sound));
    if (panel) panel->setActive(false);
    for (const Ref<Animator>& animator : pausedRealTimeAnimators)
        if (animator && !animator->unscaledTime) animator->unscaledTime = true;
    pausedRealTimeAnimators.clear();
}

void SettingsPanel::openLink(const std::string LegalLinks::*url, const std::string& which) const {
    auto links = engine().content().record<LegalLinks>(legalLinks);
    if (!links || ((*links).*url).empty()) {
        Log::warning("Settings: no address for the " + which + " link (record \"" + legalLinks +
                     "\"); nothing opened");
        return;
    }
    Publisher* sdk = publisher();
    if (!sdk) {
        Log::warning("Settings: no publisher SDK to open the " + which + " link; nothing opened");
        return;
    }
    sdk->openUrl((*links).*url);
}

void SettingsPanel::onPrivacyClicked() {
    openLink(&LegalLinks::privacyPolicyUrl, "privacy policy");
}

void SettingsPanel::onTermsOfUseClicked() {
    openLink(&LegalLinks::termsOfUseUrl, "terms of use");
}

void SettingsPanel::onPrivacySettingsClicked() {
    if (Publisher* sdk = publisher()) sdk->showPrivacySettings();
}

void SettingsPanel::onRateUsClicked() {
    Log::debug("Clicked rate us!");
    if (Publisher* sdk = publisher()) sdk->showRateUsPrompt();
}

void SettingsPanel::showSwitches() {
    if (soundCross) soundCross->setActive(!isOn(keys::sound));
    if (musicCross) musicCross->setActive(!isOn(keys::music));
    if (vibrationCross) vibrationCross->setActive(!isOn(keys::vibration));
}

// The game stands paused behind the panel; closing it lets the sound back in if it is on.
void SettingsPanel::onSoundToggled() {
    switchSound(!isOn(keys::sound));
}

void SettingsPanel::onMusicToggled() {
    switchMusic(!isOn(keys::music));
}

void SettingsPanel::onVibrationToggled() {
    switchVibration(!isOn(keys::vibration));
}

BW_REFLECT(LegalLinks) {
    BW_FIELD(privacyPolicyUrl);
    BW_FIELD(termsOfUseUrl);
}

BW_REFLECT(SettingsPanel) {
    BW_FIELD(panel);
    BW_FIELD(privacyLink);
    BW_FIELD(termsLink);
    BW_FIELD(privacySettingsButton);
    BW_FIELD(soundCross);
    BW_FIELD(musicCross);
    BW_FIELD(vibrationCross);
    BW_FIELD(legalLinks);
    BW_OPERATION(onSettingsClicked);
    BW_OPERATION(onSettingsClosed);
    BW_OPERATION(onPrivacyClicked);
    BW_OPERATION(onTermsOfUseClicked);
    BW_OPERATION(onPrivacySettingsClicked);
    BW_OPERATION(onRateUsClicked);
    BW_OPERATION(onSoundToggled);
    BW_OPERATION(onMusicToggled);
    BW_OPERATION(onVibrationToggled);
}

}  // namespace bw
