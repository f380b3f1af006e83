#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/platform/screen.h"

namespace bw {

// The game's command line.
struct AppOptions {
    std::string scene;  // build index or scene name; empty: the boot scene
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    bool bot = false;
    std::string botStyle = "exact";  // how the bot strokes: "exact" or "person"
    // Random input from this seed through the input path, touches to pauses (headless).
    std::optional<uint32_t> monkey;
    // Attempts in a row (the next level after a win, the same again after a loss); with the bot
    // headless a run ends when they are done, one when not given.
    std::optional<int> levels;
    // Load every scene of the build list, report what is wrong with it and exit.
    bool checkLevels = false;
    // Bake the navmesh of every scene of the build list into this folder and exit.
    std::optional<std::string> bakeNavMeshes;
    std::optional<std::string> dataDir;
    uint32_t seed = 1;
    int width = 540, height = 960;
    SafeInsets safeArea;  // window pixels taken from each edge
    std::optional<std::string> screenshot;
    int screenshotFrame = 60;
    bool screenshotFrameGiven = false;
    // The lowest log level echoed; debug lines only when asked for.
    LogLevel logLevel = LogLevel::Info;
    // The keyboard's developer keys work (the game reads this; a player's build leaves it off).
    bool developer = false;
    bool help = false;
    // Every sound cue written to this folder as a WAV file, then exit.
    std::optional<std::string> exportSounds;
    // What the game mixes during a headless run, written to this WAV file at the end.
    std::optional<std::string> recordAudio;
    // Writes the run to this file as it is played: every input event, the seed, the content's hash.
    std::optional<std::string> record;
    // Plays the run of this recorded file again, headless (the file gives seed, scene and frames).
    std::optional<std::string> replay;

    // Parses argv; on a problem (a bad value, options that cannot go together) returns nullopt
    // and sets `error`.
    [[nodiscard]] static std::optional<AppOptions> parse(int argc, const char* const* argv,
                                                         std::string& error);
    static const char* usage();
};

}  // namespace bw
