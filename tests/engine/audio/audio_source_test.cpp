/*
 * Plays clips through AudioSource components and checks what reaches the recording output. That
 * output keeps two views: played(), the settings each sound was started with, and voices(), the
 * sounds still running with their playheads. A test sets fields on a source, calls play or
 * playOneShot, lets time pass with seconds() and then compares. Starts show up in played() at
 * once, while changes to a running voice are checked after a frame has passed. The last test
 * builds its own engine with no audio system in it.
 */
#include <gmock/gmock.h>

#include "audio_fixture.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/random.h"

namespace bw::test {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::Field;
using ::testing::Ge;
using ::testing::Le;

struct LevelCase {
    const char* what;
    float volume, pitch;
    float oneShotScale;  // 0: play() the clip instead
    float heardVolume, heardPitch;
};

class PlayedLevels : public AudioTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PlayedLevels, AreRecordedWithinTheirLimits) {
    const LevelCase& c = GetParam();
    AudioSource* s = source("beep");
    s->volume = c.volume;
    s->pitch = c.pitch;
    // Because 0 selects play(), this table cannot describe a one-shot with a scale of zero.
    if (c.oneShotScale > 0)
        s->playOneShot("beep", c.oneShotScale);
    else
        s->play();
    // Must stop the test on failure, since the next lines index the first entry.
    ASSERT_EQ(output_->played().size(), 1u);
    EXPECT_FLOAT_EQ(output_->played()[0].volume, c.heardVolume);
    EXPECT_FLOAT_EQ(output_->played()[0].pitch, c.heardPitch);
}

// The volume heard is the source volume times the one-shot scale, held to 0..1, and pitch is held
// to 0.1..4. For example 0.8 * 0.5 gives 0.4, while 0.8 * 2 gives 1.6 and is heard as 1.
INSTANTIATE_TEST_SUITE_P(Sources, PlayedLevels,
                         ::testing::Values(LevelCase{"as set", 0.5f, 1.2f, 0, 0.5f, 1.2f},
                                           LevelCase{"volume capped at 1", 3, 1, 0, 1, 1},
                                           LevelCase{"no negative volume", -1, 1, 0, 0, 1},
                                           LevelCase{"scaled one-shot", 0.8f, 1, 0.5f, 0.4f, 1},
                                           LevelCase{"scale cannot push past 1", 0.8f, 1, 2, 1, 1},
                                           LevelCase{"pitch floor", 1, 0, 0, 1, 0.1f},
                                           LevelCase{"pitch ceiling", 1, 10, 1, 1, 4}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // Test names may hold only letters, digits and underscores, so
                             // "scaled one-shot" becomes scaled_one_shot. Two labels that differ
                             // only in punctuation would end up as the same name, which gtest
                             // rejects. The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(AudioTest, VariedSlicePitchesAreRecordedAsPlayed) {
    AudioSource* s = source("beep");
    Random random(7);
    for (int i = 0; i < 20; ++i) {
        // The whole range lies inside the pitch limits of 0.1 to 4, so the recorded pitch must
        // equal the one set, with no clamping. The fixed seed gives the same twenty pitches on
        // each run.
        s->pitch = random.range(0.9f, 1.15f);
        s->playOneShot("beep");
        EXPECT_FLOAT_EQ(output_->played().back().pitch, s->pitch);
    }
    EXPECT_THAT(output_->played(), Each(Field(&PlayedSound::pitch, AllOf(Ge(0.9f), Le(1.15f)))));
}

TEST_F(AudioTest, OneShotEndsAtItsLengthAndSoonerWhenPitchedUp) {
    AudioSource* normal = source("beep");
    normal->play();
    AudioSource* fast = source("beep");
    fast->pitch = 2;
    fast->playOneShot("beep");
    // After 0.2 s the fast source is 0.4 s into its 0.5 s clip. At 0.3 s it would need 0.6 s of
    // sound and has ended, while the normal one ends between 0.3 s and 0.55 s.
    seconds(0.2f);
    EXPECT_TRUE(normal->isPlaying());
    EXPECT_TRUE(fast->isPlaying());
    seconds(0.1f);
    EXPECT_TRUE(normal->isPlaying());
    EXPECT_FALSE(fast->isPlaying()) << "a 0.5 s clip at double speed lasts 0.25 s";
    seconds(0.25f);
    EXPECT_FALSE(normal->isPlaying());
    // A finished voice leaves the list; it is not merely marked as stopped.
    EXPECT_TRUE(output_->voices().empty());
}

TEST_F(AudioTest, LoopKeepsPlayingAndPlayAgainRestartsIt) {
    AudioSource* s = source("hum");
    s->loop = true;
    s->play();
    // Three whole passes of the 1 s clip and half of a fourth.
    seconds(3.5f);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_TRUE(onlyVoice());
    EXPECT_NEAR(onlyVoice()->playhead, 0.5, 0.02) << "wrapped round the 1 s clip";
    // A second play() replaces the source's running voice but still counts as a new start, hence
    // one voice and two entries in played().
    s->play();
    ASSERT_TRUE(onlyVoice()) << "the earlier play gave way";
    // No frame has run since the restart, so the playhead is exactly 0.
    EXPECT_EQ(onlyVoice()->playhead, 0);
    EXPECT_EQ(output_->played().size(), 2u);
}

TEST_F(AudioTest, PauseHoldsEverySoundWhereItIs) {
    AudioSource* early = source("beep");
    early->play();
    seconds(0.2f);
    audio_->setPaused(true);
    AudioSource* late = source("beep");
    // A sound started during the pause is accepted and waits at its beginning.
    late->play();
    seconds(5);
    EXPECT_TRUE(early->isPlaying());
    EXPECT_TRUE(late->isPlaying());
    for (const auto& [id, voice] : output_->voices())
        EXPECT_LT(voice.playhead, 0.21) << "no progress while paused";
    audio_->setPaused(false);
    // The early clip had 0.3 s left and ends. The late one starts from 0, so it is 0.35 s into its
    // 0.5 s here and needs the further 0.2 s below to finish.
    seconds(0.35f);
    EXPECT_FALSE(early->isPlaying()) << "its remaining 0.3 s played out";
    EXPECT_TRUE(late->isPlaying());
    seconds(0.2f);
    EXPECT_FALSE(late->isPlaying());
}

TEST_F(AudioTest, TheBackgroundSilencesEverythingAndKeepsTheGamesOwnPause) {
    engine_.setPaused(true);
    EXPECT_TRUE(output_->paused());
    engine_.setPaused(false);
    EXPECT_FALSE(output_->paused());
    // The engine's pause and the audio system's own pause are separate states, and the output is
    // paused while either is set. Merging them into one flag would let the engine's resume below
    // end the game's pause.
    audio_->setPaused(true);  // an advert is up
    engine_.setPaused(true);
    engine_.setPaused(false);
    EXPECT_TRUE(output_->paused()) << "coming back does not end the game's pause";
    audio_->setPaused(false);
    EXPECT_FALSE(output_->paused());
}

struct SilencingCase {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*silence)(AudioSource&);
};

class Silencing : public AudioTest, public ::testing::WithParamInterface<SilencingCase> {};

TEST_P(Silencing, StopsTheClipAndItsOneShots) {
    AudioSource* s = source("hum");
    s->loop = true;
    s->play();
    // A one-shot runs beside the looping clip instead of replacing it, so the source owns two
    // voices.
    s->playOneShot("beep");
    ASSERT_EQ(output_->voices().size(), 2u);
    GetParam().silence(*s);
    // Left alone, the beep would last 0.5 s and the hum would loop for good, so an empty list
    // after 0.1 s can only come from the silencing. The source is not touched after this point,
    // because the "remove" case has taken its object out of the world.
    seconds(0.1f);
    EXPECT_TRUE(output_->voices().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Silencing,
    ::testing::Values(
        SilencingCase{"stop", [](AudioSource& s) { s.stop(); }},
        SilencingCase{"disable", [](AudioSource& s) { s.setEnabled(false); }},
        SilencingCase{"deactivate", [](AudioSource& s) { s.object().setActive(false); }},
        SilencingCase{"remove", [](AudioSource& s) { s.object().world().remove(&s.object()); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AudioTest, PlayOnAwakePlaysOnEveryEnableAndADisabledSourceStaysSilent) {
    AudioSource* s = source("beep");
    // Setting the flag on a source that is already enabled starts nothing; the next change to
    // enabled does.
    s->playOnAwake = true;
    s->setEnabled(false);
    // Both calls are dropped while the source is disabled and are not kept for later: enabling it
    // below adds one entry, not three.
    s->play();
    s->playOneShot("beep");
    EXPECT_TRUE(output_->played().empty());
    s->setEnabled(true);
    EXPECT_EQ(output_->played().size(), 1u);
    s->setEnabled(false);
    s->setEnabled(true);
    EXPECT_EQ(output_->played().size(), 2u);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, ALongSessionKeepsOnlyTheLatestSoundsPlayed) {
    AudioSource* s = source("beep");
    // Ten more than the history holds, so the oldest entries have to be dropped.
    const size_t plays = NullAudioBackend::kMaxKeptSounds + 10;
    // Volumes alternate between 0.5 for even and 0.75 for odd indices. The last index is odd only
    // while the limit is an even number; with an odd limit the expected value below would have to
    // be 0.5.
    for (size_t i = 0; i < plays; ++i) s->playOneShot("beep", 0.5f + float(i % 2) * 0.25f);
    ASSERT_EQ(output_->played().size(), NullAudioBackend::kMaxKeptSounds);
    EXPECT_FLOAT_EQ(output_->played().back().volume, 0.75f);  // the last play (odd) is kept
}

TEST_F(AudioTest, SpatialVoiceFollowsItsObjectAndTheFields) {
    AudioSource* s = source("hum");
    s->spatial = true;
    s->loop = true;
    s->object().transform().setPosition({1, 2, 3});
    s->play();
    EXPECT_TRUE(output_->played()[0].spatial);
    EXPECT_EQ(output_->played()[0].position, glm::vec3(1, 2, 3));
    // These changes come after play(), so they can reach the running voice only through the update
    // in the next frame.
    s->object().transform().setPosition({-4, 0, 9});
    s->volume = 0.25f;
    s->pitch = 1.5f;
    seconds(1.0f / 60);
    ASSERT_TRUE(onlyVoice());
    EXPECT_EQ(onlyVoice()->settings.position, glm::vec3(-4, 0, 9));
    EXPECT_FLOAT_EQ(onlyVoice()->settings.volume, 0.25f);
    EXPECT_FLOAT_EQ(onlyVoice()->settings.pitch, 1.5f);
}

TEST_F(AudioTest, EarsFollowTheMainCamera) {
    // Created first and without the tag, so a listener that simply took the first camera would end
    // up at 50, 50, 50.
    SceneObject* other = engine_.world().createObject("Other Camera");
    other->addComponent<Camera>();
    other->transform().setPosition({50, 50, 50});
    SceneObject* main = engine_.world().createObject("Main Camera");
    main->tag = "MainCamera";
    main->addComponent<Camera>();
    main->transform().setPosition({0, 4, -6});
    main->transform().setEulerAngles({0, 90, 0});
    seconds(1.0f / 60);
    EXPECT_EQ(output_->listener().position, glm::vec3(0, 4, -6));
    EXPECT_NEAR(output_->listener().forward.x, 1, 1e-5f) << "a yaw of 90 faces +X";
    EXPECT_NEAR(output_->listener().up.y, 1, 1e-5f);
    main->transform().setPosition({0, 4, 10});
    seconds(1.0f / 60);
    EXPECT_EQ(output_->listener().position, glm::vec3(0, 4, 10));
}

TEST_F(AudioTest, MissingOrBrokenClipLogsItsNameAndPlaysNothing) {
    AudioSource* s = source("noSuchSound");
    s->play();
    // A one-shot names its own clip, so this fails separately from the source's missing one.
    s->playOneShot("broken");
    EXPECT_TRUE(output_->played().empty());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::contains("\"noSuchSound\""));
    EXPECT_TRUE(Log::contains("\"broken\""));
    EXPECT_TRUE(Log::contains("/layers/0/wave")) << "says where the recipe is wrong";
}

TEST_F(AudioTest, SceneDataSetsUpSources) {
    ASSERT_TRUE(engine_.scenes().loadNow("jukebox"));
    ASSERT_EQ(output_->played().size(), 1u) << "only the music plays on awake";
    const PlayedSound& music = output_->played()[0];
    EXPECT_EQ(music.clip, "hum");
    EXPECT_FLOAT_EQ(music.volume, 0.4f);
    EXPECT_TRUE(music.loop);
    EXPECT_FALSE(music.spatial);
    EXPECT_EQ(music.bus, AudioBus::Music);

    auto* barrel = engine_.world().findObject("Barrel")->getComponent<AudioSource>();
    // Called by name instead of through the method, which also checks that "play" and "stop" are
    // known operations of the component.
    ASSERT_TRUE(barrel->callOperation("play"));
    ASSERT_EQ(output_->played().size(), 2u);
    const PlayedSound& boom = output_->played()[1];
    EXPECT_EQ(boom.clip, "beep");
    EXPECT_FLOAT_EQ(boom.pitch, 0.8f);
    EXPECT_TRUE(boom.spatial);
    EXPECT_EQ(boom.position, glm::vec3(3, 0, 12));
    EXPECT_EQ(boom.bus, AudioBus::Effects) << "effects unless the data says otherwise";
    EXPECT_TRUE(barrel->callOperation("stop"));
    EXPECT_FALSE(barrel->isPlaying());
}

TEST_F(AudioTest, MasterVolumeIsCapped) {
    audio_->setVolume(1.5f);
    EXPECT_FLOAT_EQ(output_->volume(), 1);
    audio_->setVolume(0.3f);
    EXPECT_FLOAT_EQ(output_->volume(), 0.3f);
}

TEST_F(AudioTest, BusVolumeReachesTheBackendCappedAndLeavesTheOtherBus) {
    audio_->setBusVolume(AudioBus::Music, 0.25f);
    EXPECT_FLOAT_EQ(output_->busGain(AudioBus::Music), 0.25f);
    EXPECT_FLOAT_EQ(output_->busGain(AudioBus::Effects), 1);
    audio_->setBusVolume(AudioBus::Effects, -2);
    // Read back from the audio system instead of the output, so the stored value itself must be
    // limited.
    EXPECT_FLOAT_EQ(audio_->busVolume(AudioBus::Effects), 0);
    audio_->setBusVolume(AudioBus::Effects, 7);
    EXPECT_FLOAT_EQ(output_->busGain(AudioBus::Effects), 1);
    // The Effects changes in between must not have disturbed the Music level set first.
    EXPECT_FLOAT_EQ(audio_->busVolume(AudioBus::Music), 0.25f);
}

TEST(AudioWithoutSystem, SourcesStaySilent) {
    Log::setEcho(false);
    EngineOptions options;
    options.contentDir = BW_TEST_FIXTURES "/audio";
    Engine engine(options);
    auto* s = engine.world().createObject("Speaker")->addComponent<AudioSource>();
    s->clip = "beep";
    s->play();
    s->playOneShot("beep");
    // Runs a frame as well, so that updating a source without an audio system is covered along
    // with starting one.
    engine.frame(1.0f / 60);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace bw::test
