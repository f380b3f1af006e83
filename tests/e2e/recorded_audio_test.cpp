#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/signal_analysis.h"

namespace bw::test {
namespace {

// A sound stopped dead in the mix steps by at least this much in one sample (full scale 1).
constexpr float kHardStopStep = 0.1f;
// The run ends mid-mix: what sounds then is cut by the end of the file, not by the game.
constexpr size_t kEndOfRun = 44100 / 20;

int runGame(const std::string& arguments) {
    return std::system(
        (std::string(BW_GAME_BINARY) + " " + arguments + " >/dev/null 2>&1").c_str());
}

std::vector<float> samplesOf(const std::filesystem::path& file) {
    std::vector<float> out;
    if (const auto pcm = readWav(file)) out = toFloat(*pcm);
    return out;
}

// The bot wins level 1 headless while the game records its own mix; every cue is exported beside
// it. What a player hears of a win is in the recording.
class RecordedWin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder;
        const std::string at = folder_->root().string();
        exported_ = runGame("--export-sounds " + at + "/cues");
        recorded_ = runGame("--headless --bot --scene 4 --levels 1 --seed 1 --data-dir " + at +
                            "/data --record-audio " + at + "/mix.wav");
    }
    static void TearDownTestSuite() { delete folder_; }

    static std::filesystem::path cue(const std::string& name) {
        return folder_->root() / "cues" / (name + ".wav");
    }

    static inline ScratchFolder* folder_ = nullptr;
    static inline int exported_ = -1, recorded_ = -1;
};

TEST_F(RecordedWin, HasTheVictoryStingAndNoHardStop) {
    ASSERT_TRUE(WIFEXITED(recorded_) && WEXITSTATUS(recorded_) == 0);
    std::vector<float> heard = samplesOf(folder_->root() / "mix.wav");
    ASSERT_GT(heard.size(), 44100u * 5) << "a level lasts longer than five seconds";
    const std::vector<float> sting = samplesOf(cue("victory"));
    ASSERT_FALSE(sting.empty());
    const Match found = bestMatch(heard, sting);
    EXPECT_GT(found.correlation, 0.5f) << "no victory sting in the mix";
    EXPECT_GT(found.offset, heard.size() / 2) << "the sting belongs at the end of the level";

    heard.resize(heard.size() - kEndOfRun);
    const std::vector<size_t> stops = hardStops(heard, kHardStopStep);
    EXPECT_TRUE(stops.empty()) << stops.size() << " hard stops, the first at "
                               << (stops.empty() ? 0.0 : double(stops[0]) / 44100) << " s";
}

// Loud enough for a phone without a limiter's squash: the median of the short-term level (3 s
// windows, a second apart) in -20..-16 dBFS, and no peak over -1 dBFS.
TEST_F(RecordedWin, TheMixMeetsItsLoudnessTarget) {
    ASSERT_TRUE(WIFEXITED(recorded_) && WEXITSTATUS(recorded_) == 0);
    const std::vector<float> heard = samplesOf(folder_->root() / "mix.wav");
    constexpr size_t kWindow = 3 * 44100, kHop = 44100;
    ASSERT_GT(heard.size(), kWindow);
    std::vector<float> levels;
    for (size_t first = 0; first + kWindow <= heard.size(); first += kHop)
        levels.push_back(20 * std::log10(std::max(rms(heard, first, kWindow), 1e-6f)));
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    const float median = levels[levels.size() / 2];
    EXPECT_GE(median, -20.0f);
    EXPECT_LE(median, -16.0f);
    EXPECT_LE(20 * std::log10(peak(heard)), -1.0f);
}

// A phone's speaker gives little below 200 Hz: an effect with most of its energy there is lost.
TEST_F(RecordedWin, EveryExportedEffectHasMostOfItsEnergyAbove200Hz) {
    ASSERT_TRUE(WIFEXITED(exported_) && WEXITSTATUS(exported_) == 0);
    int effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_->root() / "cues")) {
        const std::string name = entry.path().stem().string();
        if (name == "music") continue;
        ++effects;
        EXPECT_GE(energyShareAbove(samplesOf(entry.path()), 200), 0.5f) << name;
    }
    EXPECT_GT(effects, 0);
}

}  // namespace
}  // namespace bw::test
