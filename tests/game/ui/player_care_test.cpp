/*
 * Checks that the player's comfort and access settings reach the systems they govern: haptics,
 * camera, screen grade, frame cap, mixer, enemy looks and text size. Tests either write a saved
 * key or press the settings panel's own handlers, then read the result from the running engine.
 * Some reload to show that a saved value is applied at level start, others check straight after
 * the change to show that no reload is needed.
 */
#include <gmock/gmock.h>

#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/camera/camera_brain.h"
#include "engine/platform/base/preference_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/haptics_system.h"
#include "game/core/player_settings.h"
#include "game/core/saved_keys.h"
#include "game/enemies/world_theme.h"
#include "game/player/camera_controller.h"
#include "game/ui/level_hud.h"
#include "game/ui/screen_grade.h"
#include "game/ui/settings_panel.h"
#include "game/ui/shape_mark.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class PlayerCare : public UiTest {
protected:
    RecordingHaptics& haptics() {
        // The cast is unchecked, so the test engine must have been set up with the recording
        // haptics.
        return static_cast<RecordingHaptics&>(engine().system<HapticsSystem>()->haptics());
    }
    CameraRig& rig() { return *engine().system<CameraRig>(); }
    SettingsPanel& settings() { return find<SettingsPanel>(); }
    // A stickman in the scene, as a level places one.
    SceneObject* stickman() {
        SceneObject* made =
            engine().instantiate("stickmanIdle", {0, 0, 30}, glm::quat(1, 0, 0, 0), nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so a failed spawn
        // is reported here and null still goes back to the caller.
        EXPECT_NE(made, nullptr);
        return made;
    }
};

TEST_F(PlayerCare, HapticStrengthScalesEveryPulseUnderTheVibrationSwitch) {
    struct Case {
        int vibration, strength;
        float share;  // of the kind's own strength; 0: no pulse
    };
    // Strength 2 gives the full pulse, 1 gives 0.45 of it and 0 none. With vibration off, the
    // strength no longer matters.
    const Case cases[] = {{1, 2, 1}, {1, 1, 0.45f}, {1, 0, 0}, {0, 2, 0}, {0, 1, 0}};
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "vibration " << c.vibration << ", strength " << c.strength);
        write(keys::vibration, c.vibration);
        write(keys::hapticStrength, c.strength);
        // Pulses add up in the recorder, so those of the previous case must go before the count of
        // two can hold.
        haptics().clear();
        hapticPulse(HapticKind::Heavy);
        hapticPulse(HapticKind::Soft);
        if (c.share == 0) {
            EXPECT_TRUE(haptics().played().empty());
            continue;
        }
        ASSERT_EQ(haptics().played().size(), 2u);
        EXPECT_FLOAT_EQ(haptics().played()[0].strength,
                        hapticPulseOf(HapticKind::Heavy).strength * c.share);
        EXPECT_FLOAT_EQ(haptics().played()[1].strength,
                        hapticPulseOf(HapticKind::Soft).strength * c.share);
    }
}

TEST_F(PlayerCare, ReducedMotionStillsShakesFlashesAndTheSlowMotionGrade) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // Written before the load so the whole scene starts under the setting. Comparing each
        // condition with the flag tests both ways: the effect must be gone when motion is reduced
        // and present when it is not.
        write(keys::reducedMotion, reduced ? 1 : 0);
        load();
        find<CameraController>().shakeCam();
        find<CameraController>().damageShakeCam();
        EXPECT_EQ(rig().impulsesInFlight() == 0, reduced);
        EXPECT_EQ(rig().motion().blendShare < 1, reduced);
        ScreenGrade& grade = find<ScreenGrade>();
        grade.flash();
        EXPECT_EQ(grade.flashAlphaNow() == 0, reduced);
        engine().time().setTimeScale(0.1f);
        frames(30);
        EXPECT_EQ(grade.tintAlpha() == 0, reduced) << "slow motion runs, only its grade goes";
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.1f);
        // Back to normal speed, or the second round would load and run at a tenth of it.
        engine().time().setTimeScale(1);
    }
}

TEST_F(PlayerCare, ReducedMotionStartsOnWhereTheDesktopAskedAndTheSavedChoiceWins) {
    // Nothing is stored yet, so the default answers. A stored 0 then beats it, and once the key is
    // deleted the default, by now off, answers again.
    setReducedMotionByDefault(true);
    EXPECT_TRUE(reducedMotion());
    write(keys::reducedMotion, 0);
    EXPECT_FALSE(reducedMotion());
    setReducedMotionByDefault(false);
    engine().prefs().deleteKey(keys::reducedMotion.name);
    EXPECT_FALSE(reducedMotion());
}

TEST_F(PlayerCare, TheFrameCapReachesTheAppLoopAndADamagedValueReadsInRange) {
    struct Case {
        int stored, cap;
    };
    // The stored number is a choice, not a rate: 0 is uncapped, 1 is 60 and 2 is 30. Numbers
    // outside 0 to 2 go to the nearer end, so 7 reads as 2 and gives 30, while -3 reads as 0 and
    // gives no cap.
    for (const Case c : {Case{0, 0}, Case{1, 60}, Case{2, 30}, Case{7, 30}, Case{-3, 0}}) {
        engine().prefs().setInt(keys::frameRateCap.name, c.stored);
        load();
        EXPECT_EQ(engine().time().frameRateCap(), c.cap) << "stored " << c.stored;
    }
    EXPECT_TRUE(Log::contains("\"frameRateCap\" held 7"));
    engine().prefs().deleteKey(keys::frameRateCap.name);
    load();
    EXPECT_EQ(engine().time().frameRateCap(), 60) << "as the boot scene asks";
}

TEST_F(PlayerCare, TheFrameCapButtonCyclesAndTakesEffectAtOnce) {
    load();
    settings().onSettingsClicked();
    settings().onMoreClicked();
    EXPECT_TRUE(settings().moreCard->activeSelf());
    EXPECT_FALSE(settings().mainCard->activeSelf());
    // With nothing stored the cap starts at 60, so the first press gives 30 and the third comes
    // round to 60 again.
    const std::pair<int, const char*> steps[] = {{30, "FPS: 30"}, {0, "FPS: MAX"}, {60, "FPS: 60"}};
    for (const auto& [cap, label] : steps) {
        settings().onFrameCapCycled();
        EXPECT_EQ(engine().time().frameRateCap(), cap);
        EXPECT_EQ(settings().frameCapLabel->text, label);
    }
    settings().onHapticsCycled();
    EXPECT_EQ(read(keys::hapticStrength), 0);
    EXPECT_EQ(settings().hapticsLabel->text, "HAPTICS: OFF");
    settings().onMoreClosed();
    EXPECT_TRUE(settings().mainCard->activeSelf());
    settings().onSettingsClosed();
}

TEST_F(PlayerCare, VolumeSlidersReachTheMixersBusesAtOnceAndOnTheNextLoad) {
    write(keys::effectsVolume, 35);
    load();
    // The reference is kept across the later load, so the backend has to outlive the scene.
    auto& mixer = static_cast<NullAudioBackend&>(audio().backend());
    EXPECT_FLOAT_EQ(mixer.busGain(AudioBus::Effects), 0.35f);
    EXPECT_FLOAT_EQ(mixer.busGain(AudioBus::Music), 1);
    settings().onSettingsClicked();
    settings().onMoreClicked();
    EXPECT_FLOAT_EQ(settings().effectsVolumeSlider->value(), 35);
    EXPECT_FLOAT_EQ(settings().musicVolumeSlider->value(), 100);
    // The slider runs in percent and the store keeps whole numbers: 42.4 is saved as 42, and the
    // gain follows the saved value, 0.42, not 0.424.
    settings().musicVolumeSlider->setValue(42.4f);
    EXPECT_EQ(read(keys::musicVolume), 42);
    EXPECT_FLOAT_EQ(mixer.busGain(AudioBus::Music), 0.42f);
    EXPECT_FLOAT_EQ(mixer.busGain(AudioBus::Effects), 0.35f);
    settings().onSettingsClosed();
    engine().prefs().setInt(keys::musicVolume.name, 250);  // a damaged store
    // 250 is read as the top of the range, 100, so the gain is 1 and not 2.5.
    load();
    EXPECT_FLOAT_EQ(mixer.busGain(AudioBus::Music), 1);
}

TEST_F(PlayerCare, ColourBlindModeMarksEnemiesAndRepaintsThemAtOnce) {
    load();
    SceneObject* enemy = stickman();
    // Gives the new enemy a frame to set up its mark before the mark is looked for.
    frames(1);
    auto* mark = enemy->getComponentInChildren<ShapeMark>();
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(mark->mark(), nullptr);
    EXPECT_FALSE(mark->mark()->activeInHierarchy()) << "hidden unless asked for";
    auto* character = enemy->getComponentInChildren<SkinnedCharacter>();
    ASSERT_NE(character, nullptr);
    settings().onColourBlindToggled();
    // No frame runs between the toggle and these checks, so the mark and the colours must change
    // within the call.
    EXPECT_TRUE(mark->mark()->activeInHierarchy());
    EXPECT_FALSE(settings().colourBlindCross->activeSelf());
    auto palette = engine().content().record<ColourBlindPalette>(ColourBlindPalette::kRecord);
    ASSERT_TRUE(palette && palette->look(MarkRole::Enemy));
    const glm::vec4 enemyColour = palette->look(MarkRole::Enemy)->colour;
    EXPECT_EQ(mark->mark()->getComponent<MeshRenderer>()->sharedMaterial()->colour(), enemyColour);
    // One part in the palette's enemy colour is enough; parts with no material are passed over.
    bool bodyRepainted = false;
    for (SkinnedMeshRenderer* part : character->parts())
        if (part->sharedMaterial() && part->sharedMaterial()->colour() == enemyColour)
            bodyRepainted = true;
    EXPECT_TRUE(bodyRepainted);
    settings().onColourBlindToggled();
    EXPECT_FALSE(mark->mark()->activeInHierarchy());
}

TEST_F(PlayerCare, LargerTextGrowsTheLevelBarAndComesBackToTheAuthoredSize) {
    load();
    Text* coins = find<LevelHud>().coinsText.get();
    ASSERT_NE(coins, nullptr);
    const float authored = coins->fontSize;
    settings().onLargerTextToggled();
    EXPECT_FLOAT_EQ(coins->fontSize, authored * 1.3f);
    EXPECT_FALSE(settings().largerTextCross->activeSelf());
    settings().onLargerTextToggled();
    // Must be the authored size itself, so growing and shrinking leave no drift behind.
    EXPECT_FLOAT_EQ(coins->fontSize, authored);
    write(keys::largerText, 1);
    load();
    // The label is looked up again because the load replaced the scene that the earlier pointer
    // belonged to. The size is 1.3 times the authored one, so the scale is applied once and not on
    // top of itself.
    EXPECT_FLOAT_EQ(find<LevelHud>().coinsText->fontSize, authored * 1.3f)
        << "kept for the next level";
}

}  // namespace
}  // namespace bw::test
