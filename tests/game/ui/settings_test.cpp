/*
 * Tests the settings panel and the switches on the menu. SettingsClicked stops game time, pauses
 * the sound and shows the panel; SettingsClosed undoes this, with the time scale depending on the
 * ninja's state and the sound on the saved switch. The tests call these handlers directly and read
 * the time scale, the audio state, saved keys and the publisher's record of opened links. Each one
 * starts from a freshly loaded scene.
 */
#include "game/ui/settings_button.h"

#include "engine/anim/animator.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/ui/menu_ui.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class SettingsTest : public UiTest {
protected:
    void SetUp() override { load(); }
    SettingsButton& settings() { return find<SettingsButton>(); }
    AttackController& ninja() { return find<AttackController>(); }
    float scale() { return engine().time().timeScale(); }
};

TEST_F(SettingsTest, OpeningFreezesPlayAndSoundClosingResumes) {
    struct Case {
        PlayerState state;
        float before, after;
    };
    // Walking always resumes at normal speed; in a fight the slow motion comes back.
    const std::vector<Case> cases{{PlayerState::WALKING, 1, 1},
                                  {PlayerState::WALKING, 0.1f, 1},
                                  {PlayerState::SLICING, 0.1f, 0.1f}};
    // The cases share one scene, so each must leave the panel closed for the next.
    for (const Case& c : cases) {
        ninja().MyState = c.state;
        ninja().SetTimeScale(c.before);
        settings().SettingsClicked();
        EXPECT_EQ(scale(), 0);
        EXPECT_TRUE(audio().paused());
        EXPECT_TRUE(settings().settingsPanel->activeSelf());
        // Frames still run at time scale 0, so the scale to restore has to outlast them.
        frames(3);
        settings().SettingsClosed();
        EXPECT_FLOAT_EQ(scale(), c.after);
        EXPECT_FALSE(audio().paused());
        EXPECT_FALSE(settings().settingsPanel->activeSelf());
    }
}

// At time scale 0 play is already stopped, so the click must leave both the panel and the sound as
// they were.
TEST_F(SettingsTest, OpeningWhileFrozenDoesNothing) {
    ninja().SetTimeScale(0);
    settings().SettingsClicked();
    EXPECT_FALSE(settings().settingsPanel->activeSelf());
    EXPECT_FALSE(audio().paused());
}

TEST_F(SettingsTest, ClosingKeepsTheMusicOffWhenTheSoundSwitchIsOff) {
    // The switch starts on, so the first call turns it off and saves 0.
    find<MenuUi>().ChangeSoundStatus();
    EXPECT_EQ(read(keys::sound), 0);
    EXPECT_TRUE(find<MenuUi>().soundCross->activeSelf());
    settings().SettingsClicked();
    settings().SettingsClosed();
    // Closing must not resume the sound by itself; switching it on again below does.
    EXPECT_TRUE(audio().paused());
    find<MenuUi>().ChangeSoundStatus();
    EXPECT_FALSE(audio().paused());
    EXPECT_FALSE(find<MenuUi>().soundCross->activeSelf());
}

TEST_F(SettingsTest, RealTimeAnimatorsStandStillBehindThePanel) {
    auto* animator = world().createObject("Waving")->addComponent<Animator>();
    // An animator on unscaled time would keep moving at time scale 0. Opening turns the flag off,
    // and closing must put it back.
    animator->unscaledTime = true;
    settings().SettingsClicked();
    EXPECT_FALSE(animator->unscaledTime);
    settings().SettingsClosed();
    EXPECT_TRUE(animator->unscaledTime);
}

TEST_F(SettingsTest, ConsentChoosesBetweenThePrivacyDialogAndTheLinks) {
    for (bool consent : {false, true}) {
        // Set before opening, since each opening must show the buttons for the current consent:
        // the privacy dialog's with it, the two links without it.
        publisher().setConsent(consent);
        settings().SettingsClicked();
        EXPECT_EQ(settings().privacySettingsObj->activeSelf(), consent);
        EXPECT_EQ(settings().privacyObj->activeSelf(), !consent);
        EXPECT_EQ(settings().termsObj->activeSelf(), !consent);
        settings().SettingsClosed();
    }
}

TEST_F(SettingsTest, LinksOpenTheAddressesOfTheLegalLinksRecord) {
    settings().PrivacyBtnCliked();
    settings().TermsOfUseClicked();
    // Compares the whole list, so the order counts and an extra opened address fails too.
    EXPECT_EQ(publisher().openedUrls(),
              (std::vector<std::string>{"https://bladewarp.example/privacy",
                                        "https://bladewarp.example/terms"}));
    settings().RateUsClicked();
    EXPECT_TRUE(Log::contains("Clicked rate us!"));
}

TEST_F(SettingsTest, VibrationSwitchFlipsTheSetting) {
    MenuUi& menu = find<MenuUi>();
    // The saved value goes to 0 and back to 1, and the cross shows while it is 0.
    menu.ChangeVibrationtatus();
    EXPECT_EQ(read(keys::vibration), 0);
    EXPECT_TRUE(menu.vibrationCross->activeSelf());
    menu.ChangeVibrationtatus();
    EXPECT_EQ(read(keys::vibration), 1);
    EXPECT_FALSE(menu.vibrationCross->activeSelf());
}

}  // namespace
}  // namespace bw::test
