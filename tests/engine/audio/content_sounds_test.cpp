/*
 * Synthesises the recipes in the content folder and measures the results. The parameterised tests
 * run once for each recipe name: SetUp fetches the clip and a float copy of its samples, and
 * recipe() reads the same JSON again to supply the expected length and loop flag. The plain tests
 * work from a fixed table of names instead, comparing lengths and loudness between sounds. The
 * last one writes every clip as a WAV file and checks its bytes.
 */
#include <unistd.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clips.h"
#include "engine/audio/internal/sound_recipe.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/base/log.h"
#include "tests/support/signal_analysis.h"

namespace bw::test {
namespace {

// The built-in content's recipes (no engine runs here, so AudioClips reads content/sounds).
class ContentSound : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        Log::setEcho(false);
        clip_ = AudioClips::get(GetParam());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use clip_
        // without checking it.
        ASSERT_TRUE(clip_) << GetParam() << " does not synthesise";
        samples_ = toFloat(clip_->samples);
    }

    // Returns a value, so it cannot use ASSERT. An unreadable recipe is reported as a failure and
    // an empty one is returned to let the test finish.
    SoundRecipe recipe() const {
        std::ifstream in(AudioClips::folder() / (GetParam() + ".json"));
        std::string error;
        std::optional<SoundRecipe> r = readSoundRecipe(Json::parse(in), error);
        EXPECT_TRUE(r) << error;
        return r.value_or(SoundRecipe{});
    }

    AudioClipPtr clip_;
    std::vector<float> samples_;
};

TEST_P(ContentSound, HasItsLengthAndPleasantLevels) {
    const SoundRecipe r = recipe();
    // At 44100 samples a second, a length of 0.25 s must give 11025 samples.
    EXPECT_EQ(clip_->samples.size(), size_t(std::lround(r.length * AudioClip::kSampleRate)));
    EXPECT_EQ(clip_->seamlessLoop, r.loop);
    // Compares magnitudes, since the largest swing may be negative. The samples are widened to int
    // first, so the magnitude of -32768 does not overflow.
    const auto loudest =
        std::max_element(clip_->samples.begin(), clip_->samples.end(),
                         [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(*loudest), 32767) << "clips";
    EXPECT_GT(peak(samples_), 0.3f) << "too quiet to mix";
    EXPECT_THAT(rms(samples_), ::testing::AllOf(::testing::Gt(0.03f), ::testing::Lt(0.3f)));
    EXPECT_LT(std::abs(mean(samples_)), 0.01f) << "off-centre: a thump when it starts and stops";
    EXPECT_LT(energyShareAbove(samples_, 6000), 0.06f) << "shrill";
}

TEST_P(ContentSound, StartsAndStopsWithoutAClick) {
    // About a millisecond: 44 samples after integer division.
    const size_t ms = AudioClip::kSampleRate / 1000;
    if (clip_->seamlessLoop) {
        // The step across the seam is no bigger than the steps inside the sound.
        std::vector<float> steps;
        for (size_t i = 1; i < samples_.size(); ++i)
            steps.push_back(std::abs(samples_[i] - samples_[i - 1]));
        // Puts the 99.9th percentile of the step sizes at that index. Taking the largest step
        // instead would let one sharp jump inside the sound excuse an equally sharp seam. With
        // 44100 samples there are 44099 steps, the index is 44054, and 44 steps rank above it.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        EXPECT_LE(std::abs(samples_.front() - samples_.back()), steps[steps.size() * 999 / 1000]);
    } else {
        EXPECT_LT(std::abs(samples_.front()), 0.02f);
        // Measures only the last 88 samples, about 2 ms. The clip must be longer than that, or the
        // unsigned subtraction would wrap.
        EXPECT_LT(rms(samples_, samples_.size() - 2 * ms), 0.003f)
            << "cut off while still sounding";
    }
}

// The cases come from the folder's names, so a new recipe is tested without a change here. Its
// name becomes the test's name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryRecipe, ContentSound, ::testing::ValuesIn(AudioClips::names()),
                         [](const auto& info) { return info.param; });

struct Required {
    const char* name;
    float minSeconds, maxSeconds;
    bool loop;
};

// Both bounds are inclusive. Unlike the tests above, this list notices a recipe that has been
// deleted or renamed, since those take their cases from whatever recipes exist.
constexpr Required kRequired[] = {
    {"slice1", 0.1f, 0.4f, false},      {"slice2", 0.1f, 0.4f, false},
    {"slice3", 0.1f, 0.4f, false},      {"splash", 0.2f, 0.8f, false},
    {"footsteps", 0.3f, 1.2f, true},    {"warp", 0.3f, 1.0f, false},
    {"armourClank", 0.2f, 0.8f, false}, {"coin", 0.1f, 0.5f, false},
    {"victory", 0.8f, 2.5f, false},     {"upgrade", 0.4f, 1.5f, false},
    {"explosion", 0.6f, 2.0f, false},   {"music", 50, 70, true},
    {"strokeMiss", 0.1f, 0.3f, false},
};

TEST(ContentSounds, TheGameFindsEverySoundItPlays) {
    Log::setEcho(false);
    for (const Required& r : kRequired) {
        AudioClipPtr clip = AudioClips::get(r.name);
        ASSERT_TRUE(clip) << r.name;
        EXPECT_GE(clip->seconds(), r.minSeconds) << r.name;
        EXPECT_LE(clip->seconds(), r.maxSeconds) << r.name;
        EXPECT_EQ(clip->seamlessLoop, r.loop) << r.name;
    }
}

TEST(ContentSounds, SlicesSitOnTopOfTheMix) {
    // Keeps the weakest of the three slices, so the other sounds have to stay below each of them.
    float quietestSlice = 1;
    for (const char* slice : {"slice1", "slice2", "slice3"})
        quietestSlice =
            std::min(quietestSlice, loudestHeardRms(toFloat(AudioClips::get(slice)->samples)));
    for (const Required& r : kRequired) {
        // Slices are left out because the quietest one cannot be quieter than itself. The match is
        // by prefix, so any required name that begins with "slice" is skipped.
        if (std::strncmp(r.name, "slice", 5) == 0) continue;
        const float heard = loudestHeardRms(toFloat(AudioClips::get(r.name)->samples));
        EXPECT_LT(heard, quietestSlice) << r.name << " is heard over the slices";
    }
    const float music = loudestHeardRms(toFloat(AudioClips::get("music")->samples));
    // Half the amplitude is 20 * log10(0.5), or about -6 dB.
    EXPECT_LT(music, quietestSlice * 0.5f) << "the bed sits 6 dB under the slices";
}

// Leaves the files in the test's temp folder, to be listened to.
TEST(ContentSounds, EveryClipRendersToAWavFile) {
    Log::setEcho(false);
    // The process id keeps test runs at the same time out of each other's folder. Clearing it
    // first removes files left by an earlier process with the same id.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("bw_sounds_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const std::string& name : AudioClips::names()) {
        AudioClipPtr clip = AudioClips::get(name);
        ASSERT_TRUE(clip) << name;
        const std::filesystem::path file = dir / (name + ".wav");
        ASSERT_TRUE(writeWav(file, clip->samples)) << file;

        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        // A 44-byte header and two bytes a sample, so a one-second clip takes 88244 bytes. This
        // has to hold before the fixed offsets below are read.
        ASSERT_EQ(bytes.size(), 44 + 2 * clip->samples.size()) << name;
        // Builds numbers from single bytes, so the check does not depend on the byte order of the
        // machine. The bytes 0x44 0xAC, for instance, give 44100.
        const auto u16 = [&](size_t at) { return uint32_t(bytes[at] | bytes[at + 1] << 8); };
        const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
        const auto text = [&](size_t at) {
            return std::string(bytes.begin() + at, bytes.begin() + at + 4);
        };
        EXPECT_EQ(text(0), "RIFF");
        // The RIFF size leaves out its own four bytes and the four-byte tag before it.
        EXPECT_EQ(u32(4), bytes.size() - 8);
        EXPECT_EQ(text(8), "WAVE");
        EXPECT_EQ(text(12), "fmt ");
        EXPECT_EQ(u16(20), 1u) << "PCM";
        EXPECT_EQ(u16(22), 1u) << "mono";
        EXPECT_EQ(u32(24), 44100u);
        EXPECT_EQ(u32(28), 88200u) << "bytes a second";
        EXPECT_EQ(u16(34), 16u) << "bits";
        EXPECT_EQ(text(36), "data");
        EXPECT_EQ(u32(40), 2 * clip->samples.size());
        // Sample 100 starts at byte 244. The cast to int16_t brings back the sign of negative
        // samples.
        EXPECT_EQ(int16_t(u16(44 + 2 * 100)), clip->samples[100])
            << "samples in order, little-endian";
    }
}

}  // namespace
}  // namespace bw::test
