#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Animator;
class Slider;
class SwipeLine;
class Text;

// The web pages the settings panel links to (record "legalLinks"), so no address lives in code.
struct LegalLinks {
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
};

// The settings panel: pauses the game behind it and offers the sound, music and vibration
// switches, the legal links or the privacy dialog, and the rate-us prompt; its second card the
// volumes, haptic strength, reduced motion, colour-blind mode, larger text and the frame cap.
class SettingsPanel : public Component {
public:
    Ref<SceneObject> panel;
    Ref<SceneObject> privacyLink;
    Ref<SceneObject> termsLink;
    Ref<SceneObject> privacySettingsButton;
    // Shown over a switch that is off.
    Ref<SceneObject> soundCross, musicCross, vibrationCross;
    Ref<SceneObject> reducedMotionCross, colourBlindCross, largerTextCross;
    Ref<SceneObject> mainCard, moreCard;
    Ref<Slider> musicVolumeSlider, effectsVolumeSlider;  // 0 to 100
    Ref<Text> hapticsLabel, frameCapLabel;
    float timeScaleBeforePause = 1;
    // The real-time animation players switched to game time while the panel is open.
    std::vector<Ref<Animator>> pausedRealTimeAnimators;
    Ref<SwipeLine> swipeLine;
    // The record with the legal links.
    std::string legalLinks = "legalLinks";

    void onSettingsClicked();
    void onSettingsClosed();
    void onPrivacyClicked();
    void onTermsOfUseClicked();
    void onPrivacySettingsClicked();
    void onRateUsClicked();
    void onSoundToggled();
    void onMusicToggled();
    void onVibrationToggled();
    // Opens and closes the second card.
    void onMoreClicked();
    void onMoreClosed();
    // Off, light, strong, and round again.
    void onHapticsCycled();
    void onReducedMotionToggled();
    void onColourBlindToggled();
    void onLargerTextToggled();
    // 60, 30, as fast as the screen, and round again.
    void onFrameCapCycled();
    // The crosses over switched-off switches, the labels and the sliders, from the saved
    // preferences.
    void showSwitches();
    // With consent given the player manages it in the privacy dialog instead of reading the links.
    bool shouldShowPrivacySettings() const;

protected:
    void awake() override;

private:
    // `which` names the link in the log when it cannot be opened.
    void openLink(const std::string LegalLinks::*url, const std::string& which) const;
};

}  // namespace bw
