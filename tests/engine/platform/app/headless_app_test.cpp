#include <gmock/gmock.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/app/app_options.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct GameRun {
    int status;
    std::string out;
};

GameRun runGame(const std::string& args) {
    const std::string command = std::string(BW_GAME_BINARY) + " " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string lastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

TEST(HeadlessApp, RunsForTheFramesAskedAndSummarises) {
    const ScratchFolder data;
    const GameRun r =
        runGame("--headless --frames 120 --seed 7 --data-dir " + data.root().string());
    ASSERT_EQ(r.status, 0) << r.out;
    const auto summary = nlohmann::json::parse(lastLine(r.out));
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_TRUE(summary["scene"].is_string());  // where the boot scene led is the game's business
    EXPECT_NEAR(summary["real_time"].get<double>(), 2.0, 1e-3);
    EXPECT_NEAR(summary["game_time"].get<double>(), 2.0, 1e-3);
    // The game's figures of itself: ordered frame times and a resident size a process can have.
    const double median = summary["frame_ms_median"], p99 = summary["frame_ms_p99"],
                 max = summary["frame_ms_max"];
    EXPECT_GT(median, 0);
    EXPECT_LE(median, p99);
    EXPECT_LE(p99, max);
    EXPECT_GT(summary["peak_rss_mb"].get<double>(), 1.0);
}

TEST(HeadlessApp, UnknownSceneExitsWithAClearMessage) {
    const ScratchFolder data;
    const GameRun r =
        runGame("--headless --frames 1 --scene nowhere --data-dir " + data.root().string());
    EXPECT_NE(r.status, 0);
    EXPECT_THAT(r.out, HasSubstr("cannot load scene \"nowhere\""));
    EXPECT_THAT(r.out, HasSubstr("no scene named \"nowhere\""));
}

TEST(AppOptions, ParsesEveryOptionAndRefusesNonsense) {
    std::string error;
    const char* good[] = {"bladewarp",   "--scene",      "4",     "--headless",
                          "--frames",    "30",           "--bot", "--data-dir",
                          "/tmp/d",      "--seed",       "9",     "--size",
                          "720x1280",    "--screenshot", "s.png", "--screenshot-frame",
                          "12",          "--levels",     "3",     "--check-levels",
                          "--bot-style", "person"};
    auto o = AppOptions::parse(int(std::size(good)), good, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "4");
    EXPECT_TRUE(o->headless && o->bot);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->screenshotFrame, 12);
    EXPECT_EQ(o->levels, 3);
    EXPECT_TRUE(o->checkLevels);
    EXPECT_EQ(o->botStyle, "person");
    const char* plain[] = {"bladewarp", "--bot"};
    EXPECT_EQ(AppOptions::parse(2, plain, error)->botStyle, "exact");

    const std::vector<std::vector<const char*>> bad = {
        {"bladewarp", "--frames", "ten"}, {"bladewarp", "--frames"},
        {"bladewarp", "--size", "10"},    {"bladewarp", "--wat"},
        {"bladewarp", "--seed", "-1"},    {"bladewarp", "--levels", "0"},
        {"bladewarp", "--levels", "two"}, {"bladewarp", "--bot-style", "sloppy"}};
    for (const auto& argv : bad) {
        error.clear();
        EXPECT_FALSE(AppOptions::parse(int(argv.size()), argv.data(), error)) << argv[1];
        EXPECT_FALSE(error.empty());
    }
}

TEST(AppOptions, LogLevelIsInfoUnlessAskedFor) {
    std::string error;
    const char* none[] = {"bladewarp"};
    EXPECT_EQ(AppOptions::parse(1, none, error)->logLevel, LogLevel::Info);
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
        ASSERT_EQ(o.has_value(), c.level.has_value()) << c.text;
        if (o) {
            EXPECT_EQ(o->logLevel, *c.level) << c.text;
        }
    }
}

TEST(AppOptions, SafeAreaTakesFourPixelInsets) {
    std::string error;
    const struct {
        const char* text;
        std::optional<std::array<int, 4>> insets;  // left, top, right, bottom
    } cases[] = {{"0,88,0,34", std::array{0, 88, 0, 34}},
                 {"12,0,12,0", std::array{12, 0, 12, 0}},
                 {"1,2,3", std::nullopt},
                 {"1,2,3,4,5", std::nullopt},
                 {"-1,0,0,0", std::nullopt},
                 {"a,b,c,d", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        const char* argv[] = {"bladewarp", "--safe-area", c.text};
        const auto o = AppOptions::parse(3, argv, error);
        ASSERT_EQ(o.has_value(), c.insets.has_value()) << c.text;
        if (!o) continue;
        const SafeInsets& s = o->safeArea;
        EXPECT_EQ((std::array{s.left, s.top, s.right, s.bottom}), *c.insets) << c.text;
    }
}

TEST(HeadlessApp, DebugLinesStayQuietUnlessAskedFor) {
    const ScratchFolder data;
    const std::string run =
        "--headless --bot --frames 400 --scene 4 --data-dir " + data.root().string();
    const GameRun quiet = runGame(run);
    const GameRun chatty = runGame(run + " --log debug");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_THAT(quiet.out, Not(HasSubstr("debug: ")));
    EXPECT_THAT(chatty.out, HasSubstr("debug: "));
}

}  // namespace
}  // namespace bw::test
