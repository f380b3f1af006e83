/*
 * Opens a panel over the frozen game and turns its buttons and sliders into saved preferences.
 * Opening stores the time scale, stops play and audio and moves real-time animators to game time;
 * closing undoes this from the stored values. The handlers of the second card write a key, push it
 * to the live scene and then redraw through showSwitches, which reads the saved values back.
 * Sound, music and vibration go through shared switch functions that do the redrawing themselves.
 */
#include "game/ui/settings_panel.h"

#include <cmath>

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
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/haptics_system.h"
#include "game/core/play_pause.h"
#include "game/core/player_settings.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/enemies/world_theme.h"
#include "game/player/attack_controller.h"
#include "game/slicing/swipe_line.h"
#include "game/ui/larger_text.h"
#include "game/ui/shape_mark.h"
#include "game/ui/sound_switches.h"

namespace bw {

namespace {

const char* hapticsText(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Off:
            return "HAPTICS: OFF";
        case HapticStrength::Light:
            return "HAPTICS: LIGHT";
        case HapticStrength::Strong:
            return "HAPTICS: STRONG";
    }
    // Reached only by a value outside the three named strengths.
    return "HAPTICS";
}

// A cap of zero or less stands for no fixed number and reads as MAX; 60 gives "FPS: 60".
std::string frameCapText(int cap) {
    return cap > 0 ? "FPS: " + std::to_string(cap) : std::string("FPS: MAX");
}

// A changed setting reaches everything already in the scene, not only what comes later.
void applyEverywhere() {
    PlayerSettingsSystem::apply();
    ShapeMark::refreshAll();
    WorldTheme::applyAll();
    LargerText::refreshAll();
}

// Stores the opposite of the saved state as 0 or 1. The panel is not redrawn here, so callers
// follow up with showSwitches.
void toggle(const IntKey& key) {
    write(key, isOn(key) ? 0 : 1);
    applyEverywhere();
}

// The next value of a key that counts 0 to `count` - 1.
void cycle(const IntKey& key, int count) {
    // The remainder wraps the last value round to the first: with a count of 3, 2 becomes (2 + 1)
    // % 3 = 0.
    write(key, (read(key) + 1) % count);
    applyEverywhere();
}

}  // namespace

void SettingsPanel::awake() {
    swipeLine = object().world().findComponent<SwipeLine>();
    const auto follow = [](const Ref<Slider>& slider, const IntKey& key) {
        if (!slider) return;
        // The listener keeps a reference to the key, not a copy, so a key passed to follow must
        // outlive the slider.
        slider->valueChanged.add([&key](float value) {
            // Rounds to the nearest whole number: 49.6 is saved as 50, where a plain cast would
            // give 49.
            write(key, int(std::lround(value)));
            PlayerSettingsSystem::apply();
        });
    };
    follow(musicVolumeSlider, keys::musicVolume);
    follow(effectsVolumeSlider, keys::effectsVolume);
}

// False without a publisher as well as without consent, and the panel then shows the plain links.
bool SettingsPanel::shouldShowPrivacySettings() const {
    const Publisher* sdk = publisher();
    return sdk && sdk->hasConsent();
}

void SettingsPanel::onSettingsClicked() {
    const float scale = engine().time().timeScale();
    // Play is already stopped, perhaps by this very panel. Going on would store 0 as the scale to
    // return to, and closing could then leave the game frozen.
    if (scale == 0) return;
    timeScaleBeforePause = scale;
    setPlayTimeScale(0);
    pauseAllAudio(true);
    if (panel) panel->setActive(true);
    // Each opening starts on the main card, even if the panel was last closed on the second one.
    onMoreClosed();
    for (Animator* animator : engine().world().findComponents<Animator>()) {
        // Only animators found on real time are switched and remembered, so closing gives the flag
        // back to exactly these and leaves the others on game time.
        if (!animator->unscaledTime) continue;
        animator->unscaledTime = false;
        pausedRealTimeAnimators.emplace_back(animator);
    }
    showSwitches();
    // One answer drives all three objects, so the dialog button and the two links are never
    // switched on together.
    const bool privacyDialog = shouldShowPrivacySettings();
    if (privacySettingsButton) privacySettingsButton->setActive(privacyDialog);
    if (termsLink) termsLink->setActive(!privacyDialog);
    if (privacyLink) privacyLink->setActive(!privacyDialog);
}

void SettingsPanel::onSettingsClosed() {
    auto* attackController = engine().world().findComponent<AttackController>();
    // While the player walks, play resumes at full speed: a panel opened at scale 0.3 closes to 1.
    // In any other state the stored scale comes back.
    if (attackController && attackController->state == PlayerState::Walking)
        timeScaleBeforePause = 1;
    setPlayTimeScale(timeScaleBeforePause);
    // Music stays off when the player switched sound off.
    pauseAllAudio(!isOn(keys::sound));
    if (panel) panel->setActive(false);
    // An animator may have gone while the panel was open, so each reference is tested before use.
    for (const Ref<Animator>& animator : pausedRealTimeAnimators)
        if (animator && !animator->unscaledTime) animator->unscaledTime = true;
    // Emptied so that the next opening collects its own list and does not restore animators from
    // this one.
    pausedRealTimeAnimators.clear();
}

// The member pointer picks which address of the record to read, so both links share the same
// checks. A record that isn't found, an empty address or an absent publisher logs a warning and
// opens nothing.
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

// Every widget is optional and is set outright from the saved state, so this can be called again
// at any time.
void SettingsPanel::showSwitches() {
    if (soundCross) soundCross->setActive(!isOn(keys::sound));
    if (musicCross) musicCross->setActive(!isOn(keys::music));
    if (vibrationCross) vibrationCross->setActive(!isOn(keys::vibration));
    if (reducedMotionCross) reducedMotionCross->setActive(!reducedMotion());
    if (colourBlindCross) colourBlindCross->setActive(!colourBlindMode());
    if (largerTextCross) largerTextCross->setActive(!largerText());
    // Set without notifying, because the listener added in awake would write the value back and
    // apply the settings again.
    if (musicVolumeSlider) musicVolumeSlider->setValueWithoutNotify(float(read(keys::musicVolume)));
    if (effectsVolumeSlider)
        effectsVolumeSlider->setValueWithoutNotify(float(read(keys::effectsVolume)));
    if (hapticsLabel) hapticsLabel->text = hapticsText(hapticStrength());
    if (frameCapLabel) frameCapLabel->text = frameCapText(frameRateCap());
}

void SettingsPanel::onMoreClicked() {
    if (mainCard) mainCard->setActive(false);
    if (moreCard) moreCard->setActive(true);
    showSwitches();
}

void SettingsPanel::onMoreClosed() {
    if (moreCard) moreCard->setActive(false);
    if (mainCard) mainCard->setActive(true);
}

void SettingsPanel::onHapticsCycled() {
    // The count matches the three strengths that hapticsText names; adding a strength means
    // changing both.
    cycle(keys::hapticStrength, 3);
    showSwitches();
    // The new strength, felt at once.
    hapticPulse(HapticKind::Medium);
}

void SettingsPanel::onReducedMotionToggled() {
    toggle(keys::reducedMotion);
    showSwitches();
}

void SettingsPanel::onColourBlindToggled() {
    toggle(keys::colourBlindMode);
    showSwitches();
}

void SettingsPanel::onLargerTextToggled() {
    toggle(keys::largerText);
    showSwitches();
}

void SettingsPanel::onFrameCapCycled() {
    // The key holds a position from 0 to 2, not a frame rate; the label takes its number from
    // frameRateCap().
    cycle(keys::frameRateCap, 3);
    showSwitches();
}

// The game stands paused behind the panel; closing it lets the sound back in if it is on.
void SettingsPanel::onSoundToggled() {
    // No showSwitches call is needed here, since switchSound has the settings panels redraw
    // themselves.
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
    BW_FIELD(reducedMotionCross);
    BW_FIELD(colourBlindCross);
    BW_FIELD(largerTextCross);
    BW_FIELD(mainCard);
    BW_FIELD(moreCard);
    BW_FIELD(musicVolumeSlider);
    BW_FIELD(effectsVolumeSlider);
    BW_FIELD(hapticsLabel);
    BW_FIELD(frameCapLabel);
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
    BW_OPERATION(onMoreClicked);
    BW_OPERATION(onMoreClosed);
    BW_OPERATION(onHapticsCycled);
    BW_OPERATION(onReducedMotionToggled);
    BW_OPERATION(onColourBlindToggled);
    BW_OPERATION(onLargerTextToggled);
    BW_OPERATION(onFrameCapCycled);
}

}  // namespace bw
