/*
 * Checks the sounds and haptic pulses of the player's actions: which setting silences which, how
 * slice clips, pitch and volume are chosen, and how the music gives way to the victory sting. Each
 * test starts in a loaded level, calls the sound component and reads the audio system's history of
 * played clips or the list of pulses. That history keeps growing during a test, so tests that need
 * only the latest sounds skip the earlier entries, and pulses are cleared instead. The last test
 * covers sources that were disabled on leaving a level and must return when sound is turned on.
 */
#include "game/player/player_sounds.h"
#include "engine/audio/audio_source.h"
#include "game/core/button_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_test.h"
#include "game/core/saved_keys.h"
#include "game/player/background_music.h"

namespace bw::test {
namespace {

class SwordAudio : public GameTest {
protected:
    SwordAudio() { loadLevelReady(); }
    PlayerSounds& sword() { return *world().findComponent<PlayerSounds>(); }
    std::vector<std::string> clipsPlayed() {
        std::vector<std::string> clips;
        for (const PlayedSound& s : audio().played()) clips.push_back(s.clip);
        return clips;
    }
    void everySoundAndPulse() {
        // The order of these calls is the order of the expected lists in the settings test, so
        // change them together.
        sword().playSlice({.splash = true});
        sword().playSplash();
        sword().playWalk(true);
        sword().playWarp(true);
        sword().softSlice();
        sword().playVictory();
        sword().playUpgradeUnlocked();
        sword().playCoin();
        sword().playExplosion();
        sword().warpVibration(true);
        sword().warpVibration(false);
        sword().justHaptic();
    }
};

TEST_F(SwordAudio, SoundsAndPulsesFollowTheirOwnSettings) {
    // The first slice asks for a splash and so gives two entries; playSplash() adds the second
    // "splash". The two vibration calls and justHaptic() play no clip.
    const std::vector<std::string> allSounds = {"slice1", "splash",   "splash",  "footsteps",
                                                "warp",   "slice1",   "victory", "upgrade",
                                                "coin",   "explosion"};
    const std::vector<HapticKind> allPulses = {HapticKind::Soft, HapticKind::Success,
                                               HapticKind::Selection, HapticKind::Soft};
    // All four combinations are tried, so a sound that obeyed the vibration setting, or a pulse
    // that obeyed the sound setting, would show up.
    for (int sound : {0, 1}) {
        for (int vibration : {0, 1}) {
            SCOPED_TRACE("sound " + std::to_string(sound) + ", vibration " +
                         std::to_string(vibration));
            loadLevelReady();
            write(keys::sound, sound);
            write(keys::vibration, vibration);
            // Marks where this round begins, so that only clips played after this point are
            // compared.
            const size_t before = audio().played().size();
            haptics().clear();
            everySoundAndPulse();
            const std::vector<std::string> clips = clipsPlayed();
            EXPECT_EQ(std::vector<std::string>(clips.begin() + before, clips.end()),
                      sound ? allSounds : std::vector<std::string>{});
            EXPECT_EQ(haptics().pulses(), vibration ? allPulses : std::vector<HapticKind>{});
        }
    }
}

TEST_F(SwordAudio, NoSoftPulseOnceTheLevelIsWon) {
    GameManager::instance->updateGameState(GameState::GamePlay);
    GameManager::instance->updateGameState(GameState::Victory);
    // Cleared after the change to Victory, so a pulse given for the win itself is not counted
    // against softSlice().
    haptics().clear();
    sword().softSlice();
    EXPECT_TRUE(haptics().pulses().empty());
}

TEST_F(SwordAudio, SliceClipsAreUsedInTurn) {
    EXPECT_EQ(sword().sliceClips, std::vector<std::string>{"slice1"});
    for (int i = 0; i < 3; ++i) sword().playSlice();
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{"slice1", "slice1", "slice1"}));

    sword().sliceClips = {"slice1", "slice2", "slice3"};
    // Starts the turn again at the first clip of the new list, after three slices were taken from
    // the old one.
    sword().restartSliceClips();
    for (int i = 0; i < 4; ++i) sword().playSlice();
    const std::vector<std::string> clips = clipsPlayed();
    // Skips the three slices from the first half. The fourth slice of the new list wraps round to
    // "slice1".
    EXPECT_EQ(std::vector<std::string>(clips.begin() + 3, clips.end()),
              (std::vector<std::string>{"slice1", "slice2", "slice3", "slice1"}));
}

// Cuts vary around their own pitch, below it as well as above; a critical hit is louder and
// higher, a shuriken's quiet. Each cut is a one-shot, so the next does not cut it off.
TEST_F(SwordAudio, SlicesVaryAroundTheirPitchAndOverlap) {
    struct Case {
        bool critical, shuriken;
        float minVolume, maxVolume, minPitch, maxPitch;
    };
    // The two flags act on different values: a critical hit fixes the pitch at 1.25, a shuriken
    // fixes the volume at 0.3. With both set, the shuriken's volume replaces the critical hit's 1.
    const Case cases[] = {{false, false, 0.7f, 1, 0.9f, 1.12f},
                          {true, false, 1, 1, 1.25f, 1.25f},
                          {false, true, 0.3f, 0.3f, 0.9f, 1.12f},
                          {true, true, 0.3f, 0.3f, 1.25f, 1.25f}};
    for (const Case& c : cases) {
        int below = 0, above = 0;
        for (int i = 0; i < 20; ++i) {
            sword().playSlice({.critical = c.critical, .shuriken = c.shuriken});
            const PlayedSound& cut = audio().played().back();
            EXPECT_GE(cut.volume, c.minVolume);
            EXPECT_LE(cut.volume, c.maxVolume);
            EXPECT_GE(cut.pitch, c.minPitch);
            EXPECT_LE(cut.pitch, c.maxPitch);
            below += cut.pitch < 1;
            above += cut.pitch > 1;
        }
        // Critical hits have a single fixed pitch, so there is no spread to test for them.
        if (c.maxPitch > c.minPitch) {
            EXPECT_GT(below, 0) << "only ever pitched up";
            EXPECT_GT(above, 0);
        }
    }
    // One more voice after the cut means that the earlier sounds are still playing beside it.
    const size_t sounding = audio().voices().size();
    sword().playSlice();
    EXPECT_EQ(audio().voices().size(), sounding + 1) << "a cut stopped the one before";
}

// The sting plays over the music, which sinks under it and comes back once it is over.
TEST_F(SwordAudio, VictoryDucksTheMusicUntilTheStingEnds) {
    haptics().clear();
    sword().playVictory();
    EXPECT_EQ(clipsPlayed().back(), "victory");
    EXPECT_EQ(haptics().pulses(), std::vector<HapticKind>{HapticKind::Success});
    frames(12);
    // Only the music sinks; the effects bus keeps its full gain.
    EXPECT_LT(audio().busGain(AudioBus::Music), 0.35f);
    EXPECT_FLOAT_EQ(audio().busGain(AudioBus::Effects), 1);
    frames(3 * 60);
    EXPECT_FLOAT_EQ(audio().busGain(AudioBus::Music), 1);
}

TEST_F(SwordAudio, FootstepsStartOnceAndStop) {
    sword().playWalk(true);
    // The second call comes while the steps are already sounding and must not start them again.
    sword().playWalk(true);
    EXPECT_EQ(clipsPlayed(), std::vector<std::string>{"footsteps"});
    sword().playWalk(false);
    EXPECT_FALSE(sword().walkAudioSource->isPlaying());
}

TEST_F(SwordAudio, TurningTheSoundOnBringsBackWhatTheContinueButtonMuted) {
    SceneObject* music = world().createObject("Music");
    auto* source = music->addComponent<AudioSource>();
    source->clip = "music";
    // Keeps the music silent until the sound setting starts it, so isPlaying() below reflects the
    // toggle alone.
    source->playOnAwake = false;
    auto* mainAudio = music->addComponent<BackgroundMusic>();
    frames(1);
    // Moving on to the next scene disables the footstep source, and that is the mute the toggle
    // has to lift.
    world().findComponent<ButtonManager>()->nextScene();
    ASSERT_FALSE(sword().walkAudioSource->enabled());

    mainAudio->onSoundToggled(false);
    EXPECT_EQ(read(keys::sound), 0);
    EXPECT_FALSE(sword().walkAudioSource->enabled());
    EXPECT_FALSE(source->isPlaying());

    mainAudio->onSoundToggled(true);
    EXPECT_EQ(read(keys::sound), 1);
    // Being enabled is checked apart from playing, because turning the sound on has to bring back
    // the disabled source as well as save the setting.
    EXPECT_TRUE(sword().walkAudioSource->enabled());
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace bw::test
