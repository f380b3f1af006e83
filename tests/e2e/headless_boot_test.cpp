#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/app/headless_run.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/engine.h"
#include "engine/scene/json.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_summary.h"
#include "game/core/game_systems.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

std::string lastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

struct GameRun {
    int status = -1;  // as waitpid gives it
    std::string out;
};

// Runs the game binary on a data folder of its own; `arguments` may end in a shell redirection.
GameRun runGame(const ScratchFolder& data, const std::string& arguments) {
    const std::string command =
        std::string(BW_GAME_BINARY) + " --data-dir " + data.root().string() + " " + arguments;
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    run.status = pclose(pipe);
    return run;
}

TEST(HeadlessBoot, AFreshInstallBootsIntoTheFirstLevelWaitingInTheMenu) {
    const ScratchFolder data;
    const GameRun run = runGame(data, "--headless --scene 0 --frames 120 2>/dev/null");
    const int status = run.status;
    const std::string& out = run.out;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    const Json summary = Json::parse(lastLine(out));
    EXPECT_EQ(summary["scene"], "1");
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_EQ(summary["state"], "Menu");
    EXPECT_EQ(summary["coins"], 0);
    EXPECT_EQ(summary["lvl"], 1);
}

// A build index too long for an int names no scene: the game says so and exits, it does not abort.
TEST(HeadlessBoot, ASceneNumberPastIntRangeIsRefusedWithAMessage) {
    const ScratchFolder data;
    const GameRun run = runGame(data, "--headless --scene 99999999999999999999 --frames 1 2>&1");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.out;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.out;
    EXPECT_NE(run.out.find("cannot load scene \"99999999999999999999\""), std::string::npos)
        << run.out;
}

TEST(HeadlessBoot, ATapOnTheLevelStartsPlay) {
    Log::setEcho(false);
    EngineOptions options;
    const ScratchFolder data;
    options.dataDir = data.root();
    Engine engine(options);
    installGameSystems(engine, true);
    ScriptedInput input;
    input.tap(60, {540, 900});
    engine.setInputSource(&input);
    ASSERT_TRUE(engine.scenes().loadNow(0));

    runHeadless(engine, 30);
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 4);
    EXPECT_EQ(gameSummaryFields()["state"], "Menu");

    runHeadless(engine, 90);
    const Json fields = gameSummaryFields();
    EXPECT_EQ(fields["state"], "GamePlay");
    EXPECT_EQ(fields["lvl"], 1);
    EXPECT_EQ(fields["coins"], 0);
}

}  // namespace
}  // namespace bw::test
