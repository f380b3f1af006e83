#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/nav_bake.h"
#include "engine/platform/app/app_options.h"
#include "engine/platform/app/headless_run.h"
#include "engine/platform/app/monkey_input.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window_run.h"
#include "game/app/bot.h"
#include "game/app/level_checker.h"
#include "game/app/level_tally.h"
#include "game/core/game_summary.h"
#include "game/core/game_systems.h"

namespace {

// Never the working folder: saves there would be lost or mixed with whatever else lives there.
std::optional<std::filesystem::path> defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "bladewarp";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "bladewarp";
    return std::nullopt;
}

// The folder progress is saved in, made when missing; nullopt with `error` set when there is
// none to be had.
std::optional<std::filesystem::path> dataDirOf(const bw::AppOptions& options, std::string& error) {
    const std::optional<std::filesystem::path> dir =
        options.dataDir ? std::filesystem::path(*options.dataDir) : defaultDataDir();
    if (!dir) {
        error = "neither XDG_DATA_HOME nor HOME is set: give --data-dir";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    if (!std::filesystem::is_directory(*dir)) {
        error = "cannot use \"" + dir->string() +
                "\" as the data folder: " + (ec ? ec.message() : std::string("it is not a folder"));
        return std::nullopt;
    }
    return dir;
}

// The keys the game listens to, for the monkey; the debug keys that freeze or slow time are left
// out, or a run would spend its frames frozen.
const std::vector<bw::Key> kGameKeys = {bw::Key::Escape, bw::Key::Back, bw::Key::Left,
                                        bw::Key::Right, bw::Key::T};

// A scene named by its build index: digits only, within int's range.
std::optional<int> buildIndexOf(const std::string& scene) {
    if (scene.empty() || scene.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int index = 0;
    const auto result = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (result.ec != std::errc()) return std::nullopt;
    return index;
}

constexpr int kDefaultHeadlessFrames = 600;
// A bot run without a frame count gets three minutes of play per attempt, past any level's length.
constexpr int kBotFramesPerAttempt = 3 * 60 * 60;

int checkLevelsAndReport(bw::Engine& engine) {
    const auto problems = bw::checkLevels(engine);
    for (const auto& p : problems) std::printf("%s: %s\n", p.scene.c_str(), p.text.c_str());
    std::printf("%zu problem%s in %d scenes\n", problems.size(), problems.size() == 1 ? "" : "s",
                engine.content().sceneCount());
    return problems.empty() ? 0 : 1;
}

// A build step: a scene that does not load is said but fails nothing, --check-levels reports it.
int bakeNavMeshesAndReport(bw::Engine& engine, const std::string& folder) {
    const bw::NavBake bake = bw::bakeNavMeshes(engine, folder);
    for (const auto& p : bake.problems) std::fprintf(stderr, "bladewarp: %s\n", p.c_str());
    std::printf("%d navmeshes baked into %s\n", bake.baked, folder.c_str());
    return bake.baked > 0 || bake.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = bw::AppOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "bladewarp: %s\n%s", error.c_str(), bw::AppOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(bw::AppOptions::usage(), stdout);
        return 0;
    }
    bw::Log::setEchoLevel(options->logLevel);

    bw::EngineOptions engineOptions;
    // The check and the bake print their problems once, those met while the engine starts
    // included, and touch no saved progress.
    if (options->checkLevels || options->bakeNavMeshes) {
        bw::Log::setEcho(false);
    } else {
        engineOptions.dataDir = dataDirOf(*options, error);
        if (!engineOptions.dataDir) {
            std::fprintf(stderr, "bladewarp: %s\n", error.c_str());
            return 2;
        }
    }
    engineOptions.seed = options->seed;
    engineOptions.screen.width = options->width * 2;
    engineOptions.screen.height = options->height * 2;
    // A window's drawable has the window's pixels; the headless screen above has twice as many.
    const int insetScale = options->headless ? 2 : 1;
    const bw::SafeInsets& safe = options->safeArea;
    engineOptions.screen.safeInsets = {safe.left * insetScale, safe.top * insetScale,
                                       safe.right * insetScale, safe.bottom * insetScale};
    bw::Engine engine(engineOptions);
    bw::installGameSystems(engine,
                           options->headless || options->checkLevels || options->bakeNavMeshes);
    if (options->checkLevels) return checkLevelsAndReport(engine);
    if (options->bakeNavMeshes) return bakeNavMeshesAndReport(engine, *options->bakeNavMeshes);

    bw::Bot bot({.style = bw::botStyleNamed(options->botStyle).value_or(bw::BotStyle::Exact),
                 .seed = options->seed});
    if (options->bot) engine.setInputSource(&bot);
    std::optional<bw::MonkeyInput> monkey;
    if (options->monkey) engine.setInputSource(&monkey.emplace(*options->monkey, kGameKeys));
    bw::LevelTally tally;

    const std::string scene = options->scene.empty() ? "0" : options->scene;
    const std::optional<int> index = buildIndexOf(scene);
    const bool loaded = index ? engine.scenes().loadNow(*index) : engine.scenes().loadNow(scene);
    if (!loaded) {
        std::fprintf(stderr, "bladewarp: cannot load scene \"%s\"\n", scene.c_str());
        for (const auto& e : engine.scenes().lastErrors())
            std::fprintf(stderr, "  %s\n", e.text().c_str());
        return 1;
    }

    if (!options->headless) return bw::runWindowed(engine, bw::windowRunOptions(*options));

    const int attempts = options->levels.value_or(1);
    const bool endsWithLevels = options->bot || options->levels;
    if (endsWithLevels && attempts > 1) tally.printEachEnd(attempts);
    const int frames = options->frames.value_or(options->bot ? attempts * kBotFramesPerAttempt
                                                             : kDefaultHeadlessFrames);
    const bw::HeadlessSummary summary = bw::runHeadless(
        engine, frames, [&] { return endsWithLevels && tally.attempts() >= attempts; },
        [&] {
            if (monkey) monkey->beforeFrame(engine);
        });
    engine.quit();
    bw::Json line = bw::Json::parse(summary.json());
    line.update(bw::gameSummaryFields());
    line.update(tally.fields());
    if (monkey) line["monkey"] = monkey->fields();
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
