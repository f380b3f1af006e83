#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/app/app_options.h"
#include "engine/platform/app/headless_run.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window_run.h"
#include "game/core/game_summary.h"
#include "game/core/game_systems.h"

namespace {

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "bladewarp";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "bladewarp";
    return std::filesystem::current_path() / "bladewarp-data";
}

bool isIndex(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

constexpr int kDefaultHeadlessFrames = 600;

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

    bw::EngineOptions engineOptions;
    engineOptions.dataDir =
        options->dataDir ? std::filesystem::path(*options->dataDir) : defaultDataDir();
    engineOptions.seed = options->seed;
    engineOptions.screen.width = options->width * 2;
    engineOptions.screen.height = options->height * 2;
    bw::Engine engine(engineOptions);
    bw::installGameSystems(engine, options->headless);

    const std::string scene = options->scene.empty() ? "0" : options->scene;
    const bool loaded =
        isIndex(scene) ? engine.scenes().loadNow(std::stoi(scene)) : engine.scenes().loadNow(scene);
    if (!loaded) {
        std::fprintf(stderr, "bladewarp: cannot load scene \"%s\"\n", scene.c_str());
        for (const auto& e : engine.scenes().lastErrors())
            std::fprintf(stderr, "  %s\n", e.text().c_str());
        return 1;
    }

    if (!options->headless) return bw::runWindowed(engine, bw::windowRunOptions(*options));
    const bw::HeadlessSummary summary =
        bw::runHeadless(engine, options->frames.value_or(kDefaultHeadlessFrames));
    engine.quit();
    bw::Json line = bw::Json::parse(summary.json());
    line.update(bw::gameSummaryFields());
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
