#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/wav_file.h"
#include "engine/nav/nav_bake.h"
#include "engine/platform/app/app_options.h"
#include "engine/platform/app/content_hash.h"
#include "engine/platform/app/headless_run.h"
#include "engine/platform/app/monkey_input.h"
#include "engine/platform/app/replay_file.h"
#include "engine/platform/app/replay_input.h"
#include "engine/platform/app/replay_recorder.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/window/window_run.h"
#include "game/app/bot.h"
#include "game/app/level_checker.h"
#include "game/app/level_tally.h"
#include "game/core/developer_keys.h"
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

// The keys the game listens to, for the monkey; T and the arrows only do something with
// --developer. The developer keys that freeze or slow time are left out, or a run would spend its
// frames frozen.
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
constexpr int kRecordingTailFrames = 3 * 60;

int checkLevelsAndReport(bw::Engine& engine) {
    const auto problems = bw::checkLevels(engine);
    for (const auto& p : problems) std::printf("%s: %s\n", p.scene.c_str(), p.text.c_str());
    std::printf("%zu problem%s in %d scenes\n", problems.size(), problems.size() == 1 ? "" : "s",
                engine.content().sceneCount());
    return problems.empty() ? 0 : 1;
}

// Every cue as its own WAV file, for a sound designer's tools and the tests.
int exportSounds(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int written = 0;
    for (const std::string& name : bw::AudioClips::names()) {
        const bw::AudioClipPtr clip = bw::AudioClips::get(name);
        const std::filesystem::path file = folder / (name + ".wav");
        if (clip && bw::writeWav(file, clip->samples)) {
            ++written;
        } else {
            std::fprintf(stderr, "bladewarp: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    std::printf("%d sounds written to %s\n", written, folder.string().c_str());
    return 0;
}

// A replay plays only on the content it was recorded with: another hash is another game.
bool sameContent(const bw::ReplayFile& replay, const bw::EngineOptions& engineOptions,
                 const std::string& file) {
    const uint64_t here = bw::contentHash(engineOptions);
    if (here == replay.contentHash) return true;
    std::fprintf(stderr,
                 "bladewarp: %s was recorded on other content (hash %016llx, this build has "
                 "%016llx); not played\n",
                 file.c_str(), static_cast<unsigned long long>(replay.contentHash),
                 static_cast<unsigned long long>(here));
    return false;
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
    std::optional<bw::ReplayFile> replay;
    if (options->replay) {
        std::vector<std::string> problems;
        replay = bw::ReplayFile::read(*options->replay, problems);
        for (const std::string& problem : problems)
            std::fprintf(stderr, "bladewarp: %s\n", problem.c_str());
        if (!replay) return 1;
        options->scene = replay->scene;
        options->seed = replay->seed;
        options->levels = replay->levels;
    }

    bw::EngineOptions engineOptions;
    // The check and the bake print their problems once, those met while the engine starts
    // included, and touch no saved progress.
    if (options->checkLevels || options->bakeNavMeshes) {
        bw::Log::setEcho(false);
    } else if (!options->exportSounds) {
        engineOptions.dataDir = dataDirOf(*options, error);
        if (!engineOptions.dataDir) {
            std::fprintf(stderr, "bladewarp: %s\n", error.c_str());
            return 2;
        }
    }
    // A replay saves where it is told to, else nowhere: never into the player's own progress.
    if (replay && !options->dataDir) engineOptions.dataDir.reset();
    engineOptions.seed = options->seed;
    engineOptions.screen.width = options->width * 2;
    engineOptions.screen.height = options->height * 2;
    // A window's drawable has the window's pixels; the headless screen above has twice as many.
    const int insetScale = options->headless ? 2 : 1;
    const bw::SafeInsets& safe = options->safeArea;
    engineOptions.screen.safeInsets = {safe.left * insetScale, safe.top * insetScale,
                                       safe.right * insetScale, safe.bottom * insetScale};
    if (replay) {
        engineOptions.screen = replay->screen;
        if (!sameContent(*replay, engineOptions, *options->replay)) return 1;
    }
    bw::Engine engine(engineOptions);
    if (options->exportSounds) return exportSounds(*options->exportSounds);
    std::unique_ptr<bw::AudioRecorder> audioRecording;
    bw::AudioRecorder* audioRecorder = nullptr;
    if (options->recordAudio)
        audioRecorder = (audioRecording = std::make_unique<bw::AudioRecorder>()).get();
    bw::installGameSystems(engine,
                           options->headless || options->checkLevels || options->bakeNavMeshes,
                           std::move(audioRecording));
    if (options->developer) engine.install<bw::DeveloperKeys>();
    if (options->checkLevels) return checkLevelsAndReport(engine);
    if (options->bakeNavMeshes) return bakeNavMeshesAndReport(engine, *options->bakeNavMeshes);
    // A recording hears every sound from the first frame, as a device would.
    if (audioRecorder) bw::AudioClips::waitForPreload();

    bw::Bot bot({.style = bw::botStyleNamed(options->botStyle).value_or(bw::BotStyle::Exact),
                 .seed = options->seed});
    if (options->bot) engine.setInputSource(&bot);
    std::optional<bw::MonkeyInput> monkey;
    if (options->monkey) engine.setInputSource(&monkey.emplace(*options->monkey, kGameKeys));
    bw::LevelTally tally;
    std::optional<bw::ReplayInput> replayInput;
    if (replay) engine.setInputSource(&replayInput.emplace(replay->events));

    const std::string scene = options->scene.empty() ? "0" : options->scene;
    bw::ReplayRecorder* recorder = nullptr;
    if (options->record) {
        std::ofstream out(*options->record, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "bladewarp: cannot write the recording to \"%s\"\n",
                         options->record->c_str());
            return 2;
        }
        bw::ReplayFile header;
        header.seed = options->seed;
        header.contentHash = bw::contentHash(engineOptions);
        header.scene = scene;
        header.levels = options->levels.value_or(1);
        recorder =
            &engine.install<bw::ReplayRecorder>(engine, std::move(out), *options->record, header);
    }
    const std::optional<int> index = buildIndexOf(scene);
    const bool loaded = index ? engine.scenes().loadNow(*index) : engine.scenes().loadNow(scene);
    if (!loaded) {
        std::fprintf(stderr, "bladewarp: cannot load scene \"%s\"\n", scene.c_str());
        for (const auto& e : engine.scenes().lastErrors())
            std::fprintf(stderr, "  %s\n", e.text().c_str());
        return 1;
    }

    if (!options->headless) {
        const int result = bw::runWindowed(engine, bw::windowRunOptions(*options));
        if (recorder) recorder->finish(engine.time().frameCount());
        return result;
    }

    const int attempts = options->levels.value_or(1);
    const bool endsWithLevels = options->bot || options->levels;
    if (endsWithLevels && attempts > 1) tally.printEachEnd(attempts);
    int frames = options->frames.value_or(options->bot ? attempts * kBotFramesPerAttempt
                                                       : kDefaultHeadlessFrames);
    if (replay) {
        const int lastEvent = replay->events.empty() ? 0 : replay->events.back().frame;
        if (!replay->endFrame)
            bw::Log::warning(*options->replay +
                             ": the recording stopped early; played to its last "
                             "event, frame " +
                             std::to_string(lastEvent));
        frames = replay->endFrame.value_or(lastEvent);
    }
    // A sound recording lets the level's last sounds (the victory sting) ring out before it ends.
    int audioTail = audioRecorder ? kRecordingTailFrames : 0;
    const bw::HeadlessSummary summary = bw::runHeadless(
        engine, frames,
        [&] {
            // A replay plays every recorded frame, as the recorded run did.
            if (replay || !endsWithLevels || tally.attempts() < attempts) return false;
            if (audioTail-- <= 0) return true;
            // Hands off, so the tail is the end of this level and not a tap into the next.
            engine.setInputSource(nullptr);
            return false;
        },
        [&] {
            if (monkey) monkey->beforeFrame(engine);
            if (replayInput) replayInput->beforeFrame(engine);
        },
        [&](int frame) { return replayInput ? replayInput->stepOf(frame) : 1.0f / 60.0f; });
    if (recorder) recorder->finish(summary.frames);
    if (audioRecorder && !audioRecorder->save(*options->recordAudio)) {
        std::fprintf(stderr, "bladewarp: cannot write %s\n", options->recordAudio->c_str());
        return 1;
    }
    engine.quit();
    bw::Json line = bw::Json::parse(summary.json());
    line.update(bw::gameSummaryFields());
    line.update(tally.fields());
    if (monkey) line["monkey"] = monkey->fields();
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
