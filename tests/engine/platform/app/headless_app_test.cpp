/*
 * Tests the game's command line from both sides. Some tests start the real binary through a shell,
 * collect its output and exit status, and read the summary or messages it prints. Others call
 * AppOptions::parse directly, with small helpers that expect either options or an error, to cover
 * values, ranges and combinations without starting a process. Runs that reach the game get a
 * scratch data folder, so their saves stay out of the way.
 */
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/app/app_options.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The status is the exit code, or -1 when the game could not be started or did not exit normally.
// The text holds standard output and standard error together.
struct GameRun {
    int status;
    std::string out;
};

// Runs the game in `folder` (the working folder), or where the tests run.
GameRun runGame(const std::string& args, const std::filesystem::path& folder = {}) {
    // The folder is put in quotes for the shell, but args are passed as they are, so a caller must
    // quote its own odd values. The path of the binary also has to hold after the change of
    // folder.
    const std::string in = folder.empty() ? "" : "cd '" + folder.string() + "' && ";
    const std::string command = in + std::string(BW_GAME_BINARY) + " " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    // popen fails only when the pipe or the process cannot be made. A missing binary shows up
    // later, as the shell's own exit status.
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
    // pclose waits for the game to end, so the output is read to its end first. Otherwise a long
    // output could find nobody reading the pipe.
    const int status = pclose(pipe);
    // The value from pclose is a packed wait status, not the exit code, so an exit with 2 has to
    // be unpacked before it can be compared with 2.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string lastLine(const std::string& text) {
    // Skips newlines at the end, so "a\nb\n" gives "b" and not an empty line.
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    // With no newline before the line, start is npos, and end - start wraps round to end + 1, the
    // full length. For "b\n" that is 0 - npos = 1.
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

TEST(HeadlessApp, RunsForTheFramesAskedAndSummarises) {
    const ScratchFolder data;
    const GameRun r =
        runGame("--headless --frames 120 --seed 7 --data-dir " + data.root().string());
    ASSERT_EQ(r.status, 0) << r.out;
    // Log lines may come before the summary, so only the last line is parsed as JSON.
    const auto summary = nlohmann::json::parse(lastLine(r.out));
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_TRUE(summary["scene"].is_string());  // where the boot scene led is the game's business
    // 120 frames make 2 seconds because a headless run counts a fixed 1/60 second a frame, however
    // fast the machine gets through them.
    EXPECT_NEAR(summary["real_time"].get<double>(), 2.0, 1e-3);
    EXPECT_NEAR(summary["game_time"].get<double>(), 2.0, 1e-3);
    // The game's figures of itself: ordered frame times and a resident size a process can have.
    const double median = summary["frame_ms_median"], p99 = summary["frame_ms_p99"],
                 max = summary["frame_ms_max"];
    // Only the order of the figures is checked, since the times themselves depend on the machine.
    EXPECT_GT(median, 0);
    EXPECT_LE(median, p99);
    EXPECT_LE(p99, max);
    EXPECT_GT(summary["peak_rss_mb"].get<double>(), 1.0);
    // The boot scene and the level it leads to were loaded.
    EXPECT_GT(summary["scene_load_ms_max"].get<double>(), 0);
}

TEST(HeadlessApp, ARunOfSeveralLevelsSaysAsEachEnds) {
    const ScratchFolder data;
    // No frame count is given: the bot's second win is what ends this run.
    const GameRun r =
        runGame("--headless --bot --scene 4 --levels 2 --data-dir " + data.root().string());
    ASSERT_EQ(r.status, 0) << r.out;
    // The report uses the scene's own name, which is "1" here although the option said 4.
    EXPECT_THAT(r.out, HasSubstr("level 1/2: scene \"1\" won after "));
    EXPECT_THAT(r.out, HasSubstr("level 2/2: scene \"2\" won after "));
    EXPECT_THAT(r.out, HasSubstr(" MB\n"));
    EXPECT_THAT(r.out, Not(HasSubstr("level 3/")));
}

TEST(HeadlessApp, UnknownSceneExitsWithAClearMessage) {
    const ScratchFolder data;
    const GameRun r =
        runGame("--headless --frames 1 --scene nowhere --data-dir " + data.root().string());
    // Any failure status will do here. The text has to say both what failed and why.
    EXPECT_NE(r.status, 0);
    EXPECT_THAT(r.out, HasSubstr("cannot load scene \"nowhere\""));
    EXPECT_THAT(r.out, HasSubstr("no scene named \"nowhere\""));
}

AppOptions parsed(std::vector<const char*> argv) {
    // A real argv starts with the program's name, so one is put in front and the callers list only
    // options.
    argv.insert(argv.begin(), "bladewarp");
    std::string error;
    auto o = AppOptions::parse(int(argv.size()), argv.data(), error);
    EXPECT_TRUE(o) << error;
    // EXPECT_TRUE does not stop the test, so a failed parse still needs something to return.
    // Default options avoid reading an empty optional.
    return o.value_or(AppOptions{});
}

// The error for argv, or "" when it parses.
std::string refusal(std::vector<const char*> argv) {
    argv.insert(argv.begin(), "bladewarp");
    std::string error;
    // The empty string stands for success, so this relies on a refusal filling in its message.
    return AppOptions::parse(int(argv.size()), argv.data(), error) ? std::string() : error;
}

TEST(AppOptions, ParsesEveryOptionAndRefusesNonsense) {
    const AppOptions o =
        parsed({"--scene", "4", "--headless", "--frames", "30", "--bot", "--data-dir", "/tmp/d",
                "--seed", "9", "--size", "720x1280", "--levels", "3"});
    EXPECT_EQ(o.scene, "4");
    EXPECT_TRUE(o.headless && o.bot);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.levels, 3);
    const AppOptions shot = parsed({"--screenshot", "s.png", "--screenshot-frame", "12"});
    EXPECT_EQ(shot.screenshot, "s.png");
    EXPECT_EQ(shot.screenshotFrame, 12);
    EXPECT_TRUE(parsed({"--check-levels"}).checkLevels);
    EXPECT_EQ(parsed({"--bake-navmeshes", "/tmp/n"}).bakeNavMeshes, "/tmp/n");
    // The largest 32-bit unsigned number, which would not fit in a signed int.
    EXPECT_EQ(parsed({"--headless", "--monkey", "4294967295"}).monkey, 4294967295u);
    EXPECT_EQ(parsed({"--bot", "--bot-style", "person"}).botStyle, "person");
    // Without a style the bot plays as "exact".
    EXPECT_EQ(parsed({"--bot"}).botStyle, "exact");
    EXPECT_EQ(parsed({"--export-sounds", "cues"}).exportSounds, "cues");
    EXPECT_EQ(parsed({"--headless", "--record-audio", "mix.wav"}).recordAudio, "mix.wav");
    EXPECT_TRUE(parsed({"--developer"}).developer);
    EXPECT_FALSE(parsed({"--bot"}).developer) << "a player's run has no developer keys";

    // Covers missing values, empty values, words in place of numbers, half a size and an unknown
    // option. Only the presence of a message is checked; the next test looks at its wording.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames", "ten"},       {"--frames"},
        {"--size", "10"},          {"--wat"},
        {"--seed", "-1"},          {"--levels", "0"},
        {"--levels", "two"},       {"--data-dir", ""},
        {"--scene", ""},           {"--monkey", "many"},
        {"--size", "640x"},        {"--size", "x640"},
        {"--bot-style", "sloppy"}, {"--export-sounds", ""},
        {"--record-audio"},        {"--bake-navmeshes", ""}};
    // A non-empty error is what shows the refusal, as refusal() returns "" for anything that
    // parses.
    for (const auto& argv : bad) EXPECT_NE(refusal(argv), "") << argv[0];
}

// Past the range an option allows, the error names the option and the range; nothing overflows.
TEST(AppOptions, NumbersOutOfRangeAreRefusedWithTheirRange) {
    // The values sit just outside a range, such as 8193 for a size, or far outside it. 99999999999
    // does not fit in 32 bits and the longest seed does not fit in 64, so a parser that wrapped
    // round could take them for valid numbers.
    const struct {
        std::vector<const char*> argv;
        const char* range;
    } cases[] = {
        {{"--scene", "99999999999"}, "--scene needs a whole number from 0 to 9999"},
        {{"--levels", "200000"}, "--levels needs a whole number from 1 to 10000"},
        {{"--levels", "-5"}, "from 1 to 10000"},
        {{"--frames", "99999999999"}, "--frames needs a whole number from 0 to 100000000"},
        {{"--frames", "-1"}, "from 0 to 100000000"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "99999999999999999999999"}, "from 0 to 4294967295"},
        {{"--monkey", "-1"}, "--monkey needs a whole number from 0 to 4294967295"},
        {{"--screenshot", "s.png", "--screenshot-frame", "0"}, "from 1 to 100000000"},
        {{"--screenshot", "s.png", "--screenshot-frame", "99999999999"}, "from 1 to 100000000"},
        {{"--size", "100000x100000"}, "--size needs <width>x<height>, each from 64 to 8192"},
        {{"--size", "99999999999x960"}, "each from 64 to 8192"},
        {{"--size", "540x8193"}, "each from 64 to 8192"},
        {{"--size", "0x0"}, "each from 64 to 8192"},
    };
    for (const auto& c : cases) EXPECT_THAT(refusal(c.argv), HasSubstr(c.range)) << c.argv[1];

    // The ends of each range are in it.
    const AppOptions o = parsed({"--scene", "9999", "--levels", "10000", "--seed", "4294967295",
                                 "--size", "8192x64", "--frames", "100000000"});
    // The scene is kept as text even when it is a number, so that names and numbers share one
    // field.
    EXPECT_EQ(o.scene, "9999");
    EXPECT_EQ(o.levels, 10000);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.width, 8192);
    EXPECT_EQ(o.height, 64);
    EXPECT_EQ(o.frames, 100000000);
    EXPECT_EQ(parsed({"--scene", "level 12"}).scene, "level 12");  // a name, not a number
}

// Options that would be ignored together are refused, naming both.
TEST(AppOptions, OptionsThatCannotWorkTogetherAreRefused) {
    // In the third case each option is fine by itself, but frame 90 is never reached in a run of
    // 60 frames. The accepted list below has 60 with 60, so the last frame can still be captured.
    const struct {
        std::vector<const char*> argv;
        std::vector<const char*> named;
    } cases[] = {
        {{"--headless", "--screenshot", "s.png"}, {"--screenshot", "--headless"}},
        {{"--screenshot-frame", "30"}, {"--screenshot-frame", "--screenshot"}},
        {{"--screenshot", "s.png", "--screenshot-frame", "90", "--frames", "60"},
         {"--frames", "--screenshot-frame"}},
        {{"--headless", "--bot", "--monkey", "3"}, {"--bot", "--monkey"}},
        {{"--monkey", "3"}, {"--monkey", "--headless"}},
        {{"--headless", "--monkey", "3", "--levels", "2"}, {"--monkey", "--levels"}},
        {{"--check-levels", "--bot"}, {"--check-levels", "--bot"}},
        {{"--check-levels", "--data-dir", "/tmp/d"}, {"--check-levels", "--data-dir"}},
        {{"--check-levels", "--scene", "4"}, {"--check-levels", "--scene"}},
        {{"--record-audio", "m.wav"}, {"--record-audio", "--headless"}},
        {{"--export-sounds", "c", "--headless", "--bot"}, {"--export-sounds", "--bot"}},
        {{"--export-sounds", "c", "--headless", "--record-audio", "m.wav"},
         {"--export-sounds", "--record-audio"}},
        {{"--record", "a.replay", "--replay", "b.replay"}, {"--record", "--replay"}},
        {{"--replay", "a.replay", "--bot"}, {"--replay", "--bot"}},
        {{"--replay", "a.replay", "--frames", "9"}, {"--replay", "--frames"}},
        {{"--replay", "a.replay", "--scene", "4"}, {"--replay", "--scene"}},
        {{"--check-levels", "--record", "a.replay"}, {"--check-levels", "--record"}},
        {{"--bake-navmeshes", "/tmp/n", "--check-levels"}, {"--bake-navmeshes", "--check-levels"}},
        {{"--bake-navmeshes", "/tmp/n", "--data-dir", "/tmp/d"},
         {"--bake-navmeshes", "--data-dir"}},
    };
    for (const auto& c : cases) {
        const std::string error = refusal(c.argv);
        // The message has to name both options, so the user can see which two are in conflict.
        for (const char* option : c.named) EXPECT_THAT(error, HasSubstr(option)) << c.argv[0];
    }
    // Each of those alone, or with what it goes with, is fine.
    parsed({"--screenshot", "s.png", "--screenshot-frame", "60", "--frames", "60"});
    // The result is not needed: parsed() itself fails the test when the options are refused.
    parsed({"--headless", "--monkey", "3", "--frames", "90"});
    parsed({"--check-levels", "--headless"});
    parsed({"--headless", "--bot", "--levels", "2", "--record-audio", "m.wav"});
    parsed({"--export-sounds", "c", "--headless", "--data-dir", "/tmp/d"});
    EXPECT_EQ(parsed({"--headless", "--bot", "--record", "a.replay"}).record, "a.replay");
    // A replay always plays headless.
    const AppOptions replay = parsed({"--replay", "a.replay", "--data-dir", "/tmp/d"});
    EXPECT_EQ(replay.replay, "a.replay");
    // The flag was not given, so replay must have switched headless on by itself.
    EXPECT_TRUE(replay.headless);
    EXPECT_NE(refusal({"--record", ""}), "");
}

TEST(HeadlessApp, AUsageErrorExitsWithTwoAndTheReason) {
    const GameRun r = runGame("--headless --levels 200000");
    // Status 2 marks a mistake in how the game was called. The message repeats the refused value
    // and the usage text follows it.
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("--levels needs a whole number from 1 to 10000, not \"200000\""));
    EXPECT_THAT(r.out, HasSubstr("usage: bladewarp"));
}

// Saves go to the folder asked for or nowhere: never the working folder, never half a folder.
TEST(HeadlessApp, AnUnusableDataFolderIsAnErrorAndNothingIsSaved) {
    const ScratchFolder work;
    // A plain file stands where a folder is wanted. It is tried both as the data folder itself and
    // as the parent of one, and neither can be created.
    writeBytes(work / "a file", "not a folder");
    // The folder names carry their own quotes because they go through the shell. Without them the
    // empty name would vanish and "a file" would split into two arguments.
    const struct {
        std::string dataDir;
        const char* says;
    } cases[] = {
        {"''", "--data-dir needs a folder name"},
        {"'" + (work / "a file").string() + "'", "as the data folder"},
        {"'" + (work / "a file" / "below").string() + "'", "as the data folder"},
    };
    for (const auto& c : cases) {
        // The scratch folder is also the working folder, so a save that fell back to the working
        // folder would show up in the listing below.
        const GameRun r = runGame("--headless --frames 5 --data-dir " + c.dataDir, work.root());
        EXPECT_EQ(r.status, 2) << c.dataDir << r.out;
        EXPECT_THAT(r.out, HasSubstr(c.says)) << c.dataDir;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(work.root()))
            names.push_back(entry.path().filename().string());
        // The blocking file must be the sole entry, which rules out stray saves and a folder made
        // halfway.
        EXPECT_THAT(names, ::testing::ElementsAre("a file")) << c.dataDir;
        // The file must also keep its content, since a save written over it would not change the
        // listing.
        EXPECT_EQ(readBytes(work / "a file"), "not a folder");
    }
    // A folder that is not there yet is made.
    const GameRun made =
        runGame("--headless --frames 5 --data-dir " + (work / "new/saves").string());
    EXPECT_EQ(made.status, 0) << made.out;
    // Neither "new" nor "saves" existed, so the missing parent has to be made as well.
    EXPECT_TRUE(std::filesystem::is_directory(work / "new/saves"));
}

TEST(AppOptions, LogLevelIsInfoUnlessAskedFor) {
    std::string error;
    const char* none[] = {"bladewarp"};
    // The count of 1 covers just the program's name, so the level seen here is the default.
    EXPECT_EQ(AppOptions::parse(1, none, error)->logLevel, LogLevel::Info);
    // Level names are matched by exact case: "debug" is taken and "DEBUG" is refused. An empty
    // level marks a text that must not parse.
    const struct {
        const char* text;
        std::optional<LogLevel> level;
    } cases[] = {{"debug", LogLevel::Debug},
                 {"warning", LogLevel::Warning},
                 {"error", LogLevel::Error},
                 {"DEBUG", std::nullopt},
                 {"loud", std::nullopt}};
    for (const auto& c : cases) {
        const char* argv[] = {"bladewarp", "--log", c.text};
        const auto o = AppOptions::parse(3, argv, error);
        // Has to be an ASSERT: once both agree on having a value, reading c.level inside the
        // branch below is sound.
        ASSERT_EQ(o.has_value(), c.level.has_value()) << c.text;
        if (o) {
            EXPECT_EQ(o->logLevel, *c.level) << c.text;
        }
    }
}

TEST(AppOptions, SafeAreaTakesFourPixelInsets) {
    std::string error;
    // An empty optional marks a text to refuse: too few or too many numbers, a negative or far too
    // large one, letters, or nothing at all.
    const struct {
        const char* text;
        std::optional<std::array<int, 4>> insets;  // left, top, right, bottom
    } cases[] = {{"0,88,0,34", std::array{0, 88, 0, 34}},
                 {"12,0,12,0", std::array{12, 0, 12, 0}},
                 {"1,2,3", std::nullopt},
                 {"1,2,3,4,5", std::nullopt},
                 {"-1,0,0,0", std::nullopt},
                 {"99999,0,0,0", std::nullopt},
                 {"a,b,c,d", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        const char* argv[] = {"bladewarp", "--safe-area", c.text};
        const auto o = AppOptions::parse(3, argv, error);
        ASSERT_EQ(o.has_value(), c.insets.has_value()) << c.text;
        // The assertion above has matched this refusal with an expected one, so there are no
        // insets to compare.
        if (!o) continue;
        const SafeInsets& s = o->safeArea;
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        EXPECT_EQ((std::array{s.left, s.top, s.right, s.bottom}), *c.insets) << c.text;
    }
}

TEST(HeadlessApp, DebugLinesStayQuietUnlessAskedFor) {
    const ScratchFolder data;
    const std::string run =
        "--headless --bot --frames 400 --scene 4 --data-dir " + data.root().string();
    // Both runs use the same options and data folder and differ only in the log level.
    const GameRun quiet = runGame(run);
    const GameRun chatty = runGame(run + " --log debug");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_THAT(quiet.out, Not(HasSubstr("debug: ")));
    // Shows that this run does produce debug lines, so their absence above means they were held
    // back and not that there were none.
    EXPECT_THAT(chatty.out, HasSubstr("debug: "));
}

}  // namespace
}  // namespace bw::test
