#include <gmock/gmock.h>

#include <sys/wait.h>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

using ::testing::HasSubstr;

int exitCode(const GameRun& run) {
    return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
}

// A run recorded as the game plays it, then played again from the file alone.
struct RecordedRun {
    const char* name;
    const char* arguments;
};

class Replay : public ::testing::TestWithParam<RecordedRun> {
protected:
    ScratchFolder files;
};

// The bot plays two levels from a fresh save; the monkey goes to the background and back now
// and then, which the replay must repeat at the same frames.
TEST_P(Replay, ARecordedRunReplaysToTheSameSummaryLine) {
    const ScratchFolder data;
    const std::string file = (files / "run.replay").string();
    const GameRun recorded =
        runGame(data, std::string(GetParam().arguments) + " --record " + file + " 2>&1");
    ASSERT_EQ(exitCode(recorded), 0) << recorded.out;
    nlohmann::json played = playedPart(nlohmann::json::parse(lastLine(recorded.out)));
    ASSERT_GT(played["frames"].get<int>(), 0);

    const GameRun replayed = runGameCommand("--replay " + file + " 2>&1");
    ASSERT_EQ(exitCode(replayed), 0) << replayed.out;
    EXPECT_EQ(replayed.out.find("Sanitizer"), std::string::npos) << replayed.out;
    // The monkey's own figures are its dice, not the game's.
    played.erase("monkey");
    EXPECT_EQ(playedPart(nlohmann::json::parse(lastLine(replayed.out))), played);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Replay,
    ::testing::Values(RecordedRun{"Bot", "--headless --bot --levels 2 --seed 3"},
                      RecordedRun{"Monkey", "--headless --monkey 7 --scene 4 --frames 2400"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayRefusal, ARecordingOnOtherContentOrABrokenFileIsNotPlayed) {
    const ScratchFolder data, files;
    const std::string file = (files / "run.replay").string();
    ASSERT_EQ(exitCode(runGame(
                  data, "--headless --scene 4 --frames 30 --record " + file + " >/dev/null 2>&1")),
              0);
    std::string text = readBytes(file);
    const size_t at = text.find("content ");
    ASSERT_NE(at, std::string::npos) << text;
    const size_t hash = at + 8;
    text[hash] = text[hash] == '0' ? '1' : '0';
    writeBytes(files / "other.replay", text);
    const GameRun other = runGameCommand("--replay " + (files / "other.replay").string() + " 2>&1");
    EXPECT_EQ(exitCode(other), 1) << other.out;
    EXPECT_THAT(other.out, HasSubstr("was recorded on other content"));
    EXPECT_THAT(other.out, ::testing::Not(HasSubstr("\"frames\"")));

    writeBytes(files / "broken.replay", text.substr(0, hash) + "zz\n");
    const GameRun broken =
        runGameCommand("--replay " + (files / "broken.replay").string() + " 2>&1");
    EXPECT_EQ(exitCode(broken), 1) << broken.out;
    EXPECT_THAT(broken.out, HasSubstr("broken.replay:3: content needs 16 hex digits"));
}

}  // namespace
}  // namespace bw::test
