/*
 * Checks that the settings panel stops time and sound while it is open, gives them back on
 * closing, and writes its switches to the saved preferences. The tests call the click handlers
 * directly and read the result from the time scale, the audio system, the saved keys and the scene
 * objects. The panel and MenuUi work on the same sound and vibration keys, so a press in one has
 * to show in the other. Closing depends on what opening found: the ninja's state decides the
 * speed, and the sound setting decides whether audio comes back.
 */
#include "game/ui/settings_panel.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/base/preference_store.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/player/background_music.h"
#include "game/ui/menu_ui.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class SettingsTest : public UiTest {
protected:
    void SetUp() override { load(); }
    SettingsPanel& settings() { return find<SettingsPanel>(); }
    AttackController& ninja() { return find<AttackController>(); }
    float scale() { return engine().time().timeScale(); }
};

TEST_F(SettingsTest, OpeningFreezesPlayAndSoundClosingResumes) {
    struct Case {
        PlayerState state;
        float before, after;
    };
    // Walking always resumes at normal speed; in a fight the slow motion comes back.
    const std::vector<Case> cases{{PlayerState::Walking, 1, 1},
                                  {PlayerState::Walking, 0.1f, 1},
                                  {PlayerState::Slicing, 0.1f, 0.1f}};
    // One scene serves all rows, so each sets state and speed anew. The second row opens at 0.1
    // and must close at 1, which merely restoring the old scale would not give.
    for (const Case& c : cases) {
        ninja().state = c.state;
        ninja().setTimeScale(c.before);
        settings().onSettingsClicked();
        // No frame has run since the click, so the handler itself has to freeze time and sound.
        EXPECT_EQ(scale(), 0);
        EXPECT_TRUE(audio().paused());
        EXPECT_TRUE(settings().panel->activeSelf());
        frames(3);
        settings().onSettingsClosed();
        EXPECT_FLOAT_EQ(scale(), c.after);
        EXPECT_FALSE(audio().paused());
        EXPECT_FALSE(settings().panel->activeSelf());
    }
}

TEST_F(SettingsTest, OpeningWhileFrozenDoesNothing) {
    // A scale of 0 means that something else already holds play. If the panel opened over it,
    // closing the panel would set play going again too early.
    ninja().setTimeScale(0);
    settings().onSettingsClicked();
    EXPECT_FALSE(settings().panel->activeSelf());
    EXPECT_FALSE(audio().paused());
}

TEST_F(SettingsTest, ClosingKeepsTheMusicOffWhenTheSoundSwitchIsOff) {
    find<MenuUi>().onSoundToggled();
    EXPECT_EQ(read(keys::sound), 0);
    EXPECT_TRUE(find<MenuUi>().soundCross->activeSelf());
    // Opening pauses the audio as well, so closing must consult the sound setting and not simply
    // undo the pause. Only the switch pressed afterwards brings the sound back.
    settings().onSettingsClicked();
    settings().onSettingsClosed();
    EXPECT_TRUE(audio().paused());
    find<MenuUi>().onSoundToggled();
    EXPECT_FALSE(audio().paused());
    EXPECT_FALSE(find<MenuUi>().soundCross->activeSelf());
}

TEST_F(SettingsTest, RealTimeAnimatorsStandStillBehindThePanel) {
    auto* animator = world().createObject("Waving")->addComponent<Animator>();
    animator->unscaledTime = true;
    settings().onSettingsClicked();
    // An animator on unscaled time would keep moving at scale 0, so opening takes the flag away
    // and closing has to return it.
    EXPECT_FALSE(animator->unscaledTime);
    settings().onSettingsClosed();
    EXPECT_TRUE(animator->unscaledTime);
}

TEST_F(SettingsTest, ConsentChoosesBetweenThePrivacyDialogAndTheLinks) {
    // Both rounds use the same scene, so the panel must look at the consent on each opening and
    // not just once at load. With consent the privacy button shows and both links hide; without it
    // the reverse holds.
    for (bool consent : {false, true}) {
        publisher().setConsent(consent);
        settings().onSettingsClicked();
        EXPECT_EQ(settings().privacySettingsButton->activeSelf(), consent);
        EXPECT_EQ(settings().privacyLink->activeSelf(), !consent);
        EXPECT_EQ(settings().termsLink->activeSelf(), !consent);
        settings().onSettingsClosed();
    }
}

TEST_F(SettingsTest, LinksOpenTheAddressesOfTheLegalLinksRecord) {
    settings().onPrivacyClicked();
    settings().onTermsOfUseClicked();
    // The whole list is compared, so the order of the two addresses counts and an extra one would
    // fail.
    EXPECT_EQ(publisher().openedUrls(),
              (std::vector<std::string>{"https://bladewarp.example/privacy",
                                        "https://bladewarp.example/terms"}));
    settings().onRateUsClicked();
    EXPECT_TRUE(Log::contains("Clicked rate us!"));
}

TEST_F(SettingsTest, VibrationSwitchFlipsTheSetting) {
    MenuUi& menu = find<MenuUi>();
    // The setting starts on, so the first press writes 0 and shows the cross, and the second
    // writes 1 and hides it.
    menu.onVibrationToggled();
    EXPECT_EQ(read(keys::vibration), 0);
    EXPECT_TRUE(menu.vibrationCross->activeSelf());
    menu.onVibrationToggled();
    EXPECT_EQ(read(keys::vibration), 1);
    EXPECT_FALSE(menu.vibrationCross->activeSelf());
}

// The panel's switches and the menu's buttons are one setting each: the same preference key,
// and every cross on screen follows whichever was pressed.
TEST_F(SettingsTest, SwitchesWriteTheMenusKeysAndBothShowTheSameState) {
    MenuUi& menu = find<MenuUi>();
    // Member pointers let the same steps run for each setting; a null menu pointer skips the
    // menu's half of the check.
    struct Case {
        const char* name;
        const IntKey& key;
        void (SettingsPanel::*panelSwitch)();
        void (MenuUi::*menuSwitch)();  // null: the menu has no button for it
        Ref<SceneObject> SettingsPanel::*panelCross;
        Ref<SceneObject> MenuUi::*menuCross;
    };
    const Case cases[] = {
        {"sound", keys::sound, &SettingsPanel::onSoundToggled, &MenuUi::onSoundToggled,
         &SettingsPanel::soundCross, &MenuUi::soundCross},
        {"vibration", keys::vibration, &SettingsPanel::onVibrationToggled,
         &MenuUi::onVibrationToggled, &SettingsPanel::vibrationCross, &MenuUi::vibrationCross},
        {"music", keys::music, &SettingsPanel::onMusicToggled, nullptr, &SettingsPanel::musicCross,
         nullptr},
    };
    settings().onSettingsClicked();
    // Each round goes from 1 to 0 and back to 1. Sound and vibration are switched off in the panel
    // and on again in the menu; music is pressed twice in the panel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cross is dereferenced from here on, so a missing one has to end the test.
        ASSERT_TRUE(settings().*c.panelCross);
        EXPECT_FALSE((settings().*c.panelCross)->activeSelf()) << "on by default";
        (settings().*c.panelSwitch)();
        EXPECT_EQ(read(c.key), 0);
        // The store is asked directly with a fallback of -1, so a value never written under this
        // key cannot pass for 0.
        EXPECT_EQ(engine().prefs().getInt(c.key.name, -1), 0);
        EXPECT_TRUE((settings().*c.panelCross)->activeSelf());
        if (c.menuCross) {
            EXPECT_TRUE((menu.*c.menuCross)->activeSelf()) << "the menu shows it off too";
        }
        if (c.menuSwitch) {
            (menu.*c.menuSwitch)();
            EXPECT_FALSE((settings().*c.panelCross)->activeSelf()) << "and the other way round";
        } else {
            (settings().*c.panelSwitch)();
        }
        EXPECT_EQ(read(c.key), 1);
    }
    settings().onSettingsClosed();
}

TEST_F(SettingsTest, MusicSwitchStopsOnlyTheMusic) {
    SceneObject* player = world().createObject("Music");
    auto* source = player->addComponent<AudioSource>();
    source->clip = "music";
    // The source must not start by itself, so that music heard below was started by
    // BackgroundMusic.
    source->playOnAwake = false;
    source->loop = true;
    auto& music = *player->addComponent<BackgroundMusic>();
    frames(1);
    ASSERT_TRUE(music.audioSource->isPlaying());
    settings().onMusicToggled();
    EXPECT_FALSE(music.audioSource->isPlaying());
    EXPECT_EQ(read(keys::sound), 1) << "sound effects stay on";
    settings().onMusicToggled();
    EXPECT_TRUE(music.audioSource->isPlaying());
}

}  // namespace
}  // namespace bw::test
