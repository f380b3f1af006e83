#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Animator;
class DrawLine;

// The web pages the settings panel links to (record "legalLinks"), so no address lives in code.
struct LegalLinks {
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
};

// The settings panel: pauses the game behind it and offers the legal links or the privacy
// dialog, and the rate-us prompt.
class SettingsButton : public Component {
public:
    Ref<SceneObject> settingsPanel;
    Ref<SceneObject> privacyObj;
    Ref<SceneObject> termsObj;
    Ref<SceneObject> privacySettingsObj;
    float timeScalePrePause = 1;
    // The real-time animation players switched to game time while the panel is open.
    std::vector<Ref<Animator>> allAnimatorsUnscaledTime;
    Ref<DrawLine> drawLine;
    // The record with the legal links.
    std::string legalLinks = "legalLinks";

    void SettingsClicked();
    void SettingsClosed();
    void PrivacyBtnCliked();
    void TermsOfUseClicked();
    void PrivacySettingsClicked();
    void RateUsClicked();
    // With consent given the player manages it in the privacy dialog instead of reading the links.
    bool ShouldShowPrivacySettings() const;

protected:
    void awake() override;

private:
    void openLink(const std::string LegalLinks::*url) const;
};

}  // namespace bw
