/*
 * Boots the game from an empty data folder and checks what it reports. Most tests run the game as
 * a separate process and read its exit status and the JSON summary on its last output line; the
 * final one drives an engine inside the test, to tap at a chosen frame and look at the state
 * before and after. Each run gets a scratch folder of its own, so no save reaches the next run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/app/headless_run.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/engine.h"
#include "engine/scene/json.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_summary.h"
#include "game/core/game_systems.h"
#include "tests/support/game_run.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

TEST(HeadlessBoot, AFreshInstallBootsIntoTheFirstLevelWaitingInTheMenu) {
    const ScratchFolder data;
    const GameRun run = runGame(data, "--headless --scene 0 --frames 120 2>/dev/null");
    const int status = run.status;
    const std::string& out = run.out;
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first; a process
    // killed by a signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    const Json summary = Json::parse(lastLine(out));
    // Scene 0 was asked for, yet the summary names "1": the boot scene has handed over within the
    // 120 frames. With no touch sent, the level stays in the menu.
    EXPECT_EQ(summary["scene"], "1");
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_EQ(summary["state"], "Menu");
    EXPECT_EQ(summary["coins"], 0);
    EXPECT_EQ(summary["lvl"], 1);
}

// A build index too long for an int is a usage error, not an abort; one past the build list is a
// scene that cannot be loaded.
TEST(HeadlessBoot, ASceneNumberPastTheBuildListIsRefusedWithAMessage) {
    const ScratchFolder data;
    // The error stream is merged into the output, because the message is searched for there. The
    // number has twenty digits and would not fit 64 bits either.
    const GameRun tooLong =
        runGame(data, "--headless --scene 99999999999999999999 --frames 1 2>&1");
    ASSERT_TRUE(WIFEXITED(tooLong.status)) << tooLong.out;
    EXPECT_EQ(WEXITSTATUS(tooLong.status), 2) << tooLong.out;
    EXPECT_NE(tooLong.out.find("--scene needs a whole number from 0 to 9999"), std::string::npos)
        << tooLong.out;

    // 9999 is the top of the accepted range, so it passes the argument check and fails only at the
    // load: status 1, not 2.
    const GameRun past = runGame(data, "--headless --scene 9999 --frames 1 2>&1");
    ASSERT_TRUE(WIFEXITED(past.status)) << past.out;
    EXPECT_EQ(WEXITSTATUS(past.status), 1) << past.out;
    EXPECT_NE(past.out.find("cannot load scene \"9999\""), std::string::npos) << past.out;
}

// The monkey plays any scene to the end of its frames, the boot scene's hand-over to the first
// level included, and the same seed plays the same game.
TEST(HeadlessBoot, TheMonkeyRunsEachSceneToItsLastFrameTheSameWayForASeed) {
    constexpr int kFrames = 1500;
    for (const char* scene : {"0", "4"}) {
        std::vector<Json> runs;
        for (int run = 0; run < 2; ++run) {
            // Made anew for both runs; progress saved by the first would change the second.
            const ScratchFolder data;
            const GameRun r = runGame(data, std::string("--headless --monkey 11 --scene ") + scene +
                                                " --frames " + std::to_string(kFrames) + " 2>&1");
            ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.out;
            // Sanitizer reports go to the error stream, merged above; one fails the test even when
            // the exit status is 0.
            EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;
            runs.push_back(playedPart(Json::parse(lastLine(r.out))));
        }
        const Json& summary = runs.front();
        EXPECT_EQ(summary["frames"], kFrames) << scene;
        const Json& monkey = summary["monkey"];
        EXPECT_EQ(monkey["seed"], 11);
        EXPECT_GT(monkey["taps"].get<int>(), 10) << monkey;
        EXPECT_GT(monkey["strokes"].get<int>(), 10) << monkey;
        // Keys and pauses are added up, so either kind is enough.
        EXPECT_GT(monkey["keys"].get<int>() + monkey["pauses"].get<int>(), 0) << monkey;
        EXPECT_EQ(runs[0], runs[1]) << scene;
    }
}

TEST(HeadlessBoot, TheMonkeysSeedChangesItsPlay) {
    std::vector<Json> monkeys;
    for (const char* seed : {"1", "2"}) {
        const ScratchFolder data;
        const GameRun r = runGame(data, std::string("--headless --scene 4 --frames 300 --monkey ") +
                                            seed + " 2>/dev/null");
        ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.out;
        Json monkey = Json::parse(lastLine(r.out))["monkey"];
        // The seeds differ by design. Left in, they would make the summaries unequal even if the
        // play were the same.
        monkey.erase("seed");
        monkeys.push_back(monkey);
    }
    EXPECT_NE(monkeys[0], monkeys[1]);
}

TEST(HeadlessBoot, ATapOnTheLevelStartsPlay) {
    Log::setEcho(false);
    EngineOptions options;
    const ScratchFolder data;
    options.dataDir = data.root();
    Engine engine(options);
    installGameSystems(engine, true);
    ScriptedInput input;
    // Frame 60 lies between the two checks below: the first stops after 30 frames, still in the
    // menu, and the second after 30 + 90 = 120.
    input.tap(60, {540, 900});
    engine.setInputSource(&input);
    ASSERT_TRUE(engine.scenes().loadNow(0));

    runHeadless(engine, 30);
    // Build index 4 is level "1", reached from the boot scene at index 0.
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
