// Whole-game figures: boot to menu, navmesh build per level, and the frame times and resident
// memory while the bot plays a level headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_scene_geometry.h"
#include "engine/platform/app/frame_times.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/app/bot.h"
#include "game/app/level_tally.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"

namespace bw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level that has not ended after this long of play counts as stuck.
constexpr int kMaxLevelFrames = 3 * 60 * 60;

struct QuietLog {
    QuietLog() { Log::setEcho(false); }
} quietLog;

// From a fresh start to the first level waiting for its start touch, as the app does it.
void BM_BootToMenu(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        installGameSystems(engine, true);
        if (!engine.scenes().loadNow(0)) {
            state.SkipWithError("the boot scene does not load");
            return;
        }
        int frames = 0;
        while (!(GameManager::instance && GameManager::instance->state() == GameState::Menu) &&
               frames++ < 600)
            engine.frame(kFrame);
        if (!GameManager::instance) state.SkipWithError("the boot scene led to no level");
    }
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond);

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

// The bot plays the level once from a fresh save; each frame's work is timed.
void BM_BotPlaysLevel(benchmark::State& state) {
    FrameTimes times;
    LevelTally tally;
    for (auto _ : state) {
        Engine engine;
        installGameSystems(engine, true);
        Bot bot;
        engine.setInputSource(&bot);
        if (!engine.scenes().loadNow(std::to_string(state.range(0))))
            return state.SkipWithError("level does not load");
        const int endsBefore = tally.attempts();
        for (int f = 0; f < kMaxLevelFrames && tally.attempts() == endsBefore; ++f) {
            const auto start = std::chrono::steady_clock::now();
            engine.frame(kFrame);
            times.add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    state.counters["frame_ms_median"] = times.median();
    state.counters["frame_ms_p99"] = times.percentile(99);
    state.counters["frame_ms_max"] = times.max();
    state.counters["frames"] = double(times.count());
    state.counters["wins"] = tally.wins();
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_BotPlaysLevel)->Arg(1)->Arg(6)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bw
