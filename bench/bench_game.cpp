// Whole-game figures: a cold boot to the menu, navmesh build and level loads per level, and
// the frame times and resident memory while the bot plays a level headless.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_scene_geometry.h"
#include "engine/nav/nav_system.h"
#include "engine/platform/app/frame_times.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/app/bot.h"
#include "game/app/level_tally.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"
#include "game/core/level_scenes.h"

namespace bw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level that has not ended after this long of play counts as stuck.
constexpr int kMaxLevelFrames = 3 * 60 * 60;

struct QuietLog {
    QuietLog() { Log::setEcho(false); }
} quietLog;

// A cold start, measured as a fresh process: the game beside this benchmark, from a fresh data
// folder, to the menu's first frame (frames 1) or only started and ended (frames 0, the baseline).
// In-process starts would be warm: clips, the text atlas and the shape sprites are kept per
// process.
void BM_ColdBootProcess(benchmark::State& state) {
    const std::filesystem::path game =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bladewarp";
    const std::string frames = std::to_string(state.range(0));
    for (auto _ : state) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("bw-boot-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        const std::string dataArg = data.string();
        const std::string gameArg = game.string();
        char* argv[] = {const_cast<char*>(gameArg.c_str()),
                        const_cast<char*>("--headless"),
                        const_cast<char*>("--scene"),
                        const_cast<char*>("0"),
                        const_cast<char*>("--frames"),
                        const_cast<char*>(frames.c_str()),
                        const_cast<char*>("--data-dir"),
                        const_cast<char*>(dataArg.c_str()),
                        nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int failed = posix_spawn(&child, argv[0], &quiet, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        if (failed || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            state.SkipWithError(
                ("the game beside the benchmark (" + gameArg + ") did not run").c_str());
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "fresh process, start and exit"
                                       : "fresh process, to the menu");
}
BENCHMARK(BM_ColdBootProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Recast and Detour on the level's floors, links and obstacles (the scene cache bypassed).
void BM_NavmeshBuild(benchmark::State& state) {
    Engine engine;
    installGameSystems(engine, true);
    if (!engine.scenes().loadNow(std::to_string(state.range(0))))
        return state.SkipWithError("level does not load");
    const NavGeometry geometry = sceneGeometry(engine.world());
    const NavBuildSettings settings = sceneBuildSettings(engine.world(), engine.content());
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::build(geometry, settings));
}
BENCHMARK(BM_NavmeshBuild)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

// A level start as play meets it: its navmesh baked in the data folder by an earlier run, every
// cache of this process cold but the clips'. Timed: checking the scene file and loading it.
void BM_LevelLoadBaked(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bw-level-load-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    EngineOptions options;
    options.dataDir = data;
    {
        Engine baking(options);
        installGameSystems(baking, true);
        if (!baking.scenes().loadNow(level)) return state.SkipWithError("level does not load");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(options);
        installGameSystems(*engine, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine->scenes().loadNow(level));
        state.PauseTiming();
        state.counters["scene_load_ms"] = engine->scenes().longestLoadMs();
        engine.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelLoadBaked)->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

// A level's first start on a fresh install: an empty data folder, the navmesh from the build's
// bake. Timed as above.
void BM_LevelLoadFreshInstall(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bw-level-fresh-" + std::to_string(getpid()));
    EngineOptions options;
    options.dataDir = data;
    int builds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        auto engine = std::make_unique<Engine>(options);
        installGameSystems(*engine, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine->scenes().loadNow(level));
        state.PauseTiming();
        state.counters["scene_load_ms"] = engine->scenes().longestLoadMs();
        if (const NavSystem* nav = engine->system<NavSystem>()) builds += nav->buildCount();
        engine.reset();
        state.ResumeTiming();
    }
    // Per load; above 0 the bake is missing or stale, and the figure is a build's.
    state.counters["navmesh_builds"] =
        benchmark::Counter(builds, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelLoadFreshInstall)->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

// Frames the engine, timing each, until `ended` holds after a frame (at most kMaxLevelFrames); the
// ending frame is timed only when `timeEndingFrame`.
template <class Ended>
void timeFramesUntil(Engine& engine, FrameTimes& times, Ended ended, bool timeEndingFrame) {
    for (int f = 0; f < kMaxLevelFrames; ++f) {
        const auto start = std::chrono::steady_clock::now();
        engine.frame(kFrame);
        const bool over = ended();
        if (!over || timeEndingFrame)
            times.add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        if (over) return;
    }
}

void reportFrames(benchmark::State& state, const FrameTimes& times) {
    state.counters["frame_ms_median"] = times.median();
    state.counters["frame_ms_p99"] = times.percentile(99);
    state.counters["frame_ms_max"] = times.max();
    state.counters["frames"] = double(times.count());
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}

// A fresh game the bot plays through the touch screen.
struct BotGame {
    BotGame() {
        installGameSystems(engine, true);
        engine.setInputSource(&bot);
    }
    Engine engine;
    Bot bot;
};

// The bot plays the level once from a fresh save; each frame's work is timed.
void BM_BotPlaysLevel(benchmark::State& state) {
    FrameTimes times;
    LevelTally tally;
    for (auto _ : state) {
        BotGame game;
        Engine& engine = game.engine;
        if (!engine.scenes().loadNow(std::to_string(state.range(0))))
            return state.SkipWithError("level does not load");
        const int endsBefore = tally.attempts();
        timeFramesUntil(
            engine, times, [&] { return tally.attempts() != endsBefore; }, true);
    }
    reportFrames(state, times);
    state.counters["wins"] = tally.wins();
}
BENCHMARK(BM_BotPlaysLevel)->Arg(1)->Arg(6)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond);

// The bot fights the first boss in the boss level from a fresh save, up to the boss's fall and the
// tap that goes home; that frame also loads the level, so it is the level's load, not the fight's.
void BM_BotBeatsBoss(benchmark::State& state) {
    FrameTimes times;
    LevelTally tally;
    for (auto _ : state) {
        BotGame game;
        Engine& engine = game.engine;
        if (!engine.scenes().loadNow(kBossSceneName))
            return state.SkipWithError("the boss level does not load");
        const int winsBefore = tally.bossWins();
        timeFramesUntil(
            engine, times, [&] { return tally.bossWins() != winsBefore; }, false);
    }
    reportFrames(state, times);
    state.counters["boss_wins"] = tally.bossWins();
}
BENCHMARK(BM_BotBeatsBoss)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bw
