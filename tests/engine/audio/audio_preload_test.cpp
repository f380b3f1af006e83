/*
 * Checks that sounds can be made in the background while the game already asks for them.
 * preloadInBackground() starts the work, a source may ask to play in the meantime,
 * waitForPreload() blocks until the work is over, and the next engine frame lets the waiting loop
 * start. The clips are reached through static functions, so state can outlast a test; a fresh
 * content folder for each keeps them apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/internal/sound_recipe.h"
#include "engine/audio/internal/synthesizer.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

// The fixture's content copied to a folder of its own, so no earlier test has made its clips, with
// the game's longest recipe (the music) as "tune".
class AudioPreload : public ::testing::Test {
protected:
    // The folder is filled before the engine is pointed at it, so "tune" is there when preloading
    // looks for recipes.
    AudioPreload() {
        Log::setEcho(false);
        Log::clear();
        std::filesystem::copy(BW_TEST_FIXTURES "/audio", folder_.root(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(BW_CONTENT_DIR "/sounds/music.json",
                                   folder_ / "sounds/tune.json");
        EngineOptions options;
        options.contentDir = folder_.root().string();
        engine_ = std::make_unique<Engine>(options);
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, since the pointer in hand is null afterwards.
        output_ = backend.get();
        engine_->install<AudioSystem>(std::move(backend));
    }

    // Declared before the engine, so it is destroyed after it.
    ScratchFolder folder_;
    std::unique_ptr<Engine> engine_;
    NullAudioBackend* output_ = nullptr;
};

TEST_F(AudioPreload, ALoopAskedForWhileItIsMadeStartsOnceReadyAndSoundsAsIfMadeAtOnce) {
    AudioClips::preloadInBackground();
    SceneObject* speaker = engine_->world().createObject("Speaker");
    auto* source = speaker->addComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = "tune";
    source->loop = true;
    source->play();
    source->playOneShot("tune");  // skipped while it is made, never waited for
    AudioClips::waitForPreload();
    EXPECT_FALSE(AudioClips::pending("tune"));

    // The loop asked for earlier needs a frame to start.
    engine_->frame(1.0f / 60);
    ASSERT_TRUE(source->isPlaying());
    ASSERT_FALSE(output_->voices().empty());
    const NullVoice& voice = output_->voices().begin()->second;
    EXPECT_TRUE(voice.loop);
    ASSERT_NE(voice.clip, nullptr);
    EXPECT_EQ(voice.clip->name, "tune");

    // The worker's samples are the ones a synthesis on the spot gives.
    const Json json = Json::parse(readBytes(folder_ / "sounds/tune.json"));
    // Made again here from the same recipe and compared sample for sample, with no tolerance.
    std::string error;
    const std::optional<SoundRecipe> recipe = readSoundRecipe(json, error);
    ASSERT_TRUE(recipe) << error;
    EXPECT_EQ(voice.clip->samples, makeClip("tune", *recipe)->samples);
}

TEST_F(AudioPreload, BrokenRecipesAreLoggedAtOnceAndNeverMade) {
    AudioClips::preloadInBackground();
    // Asked before any waiting: a broken recipe is turned down within the call that starts
    // preloading.
    EXPECT_FALSE(AudioClips::pending("broken"));
    EXPECT_TRUE(std::any_of(Log::lines().begin(), Log::lines().end(), [](const LogLine& line) {
        return line.level == LogLevel::Error && line.text.find("broken.json") != std::string::npos;
    }));
    AudioClips::waitForPreload();
    // One bad recipe must not keep the others from being made.
    EXPECT_NE(AudioClips::get("beep"), nullptr);
}

}  // namespace
}  // namespace bw::test
