#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace bw {

// Clips by name, each made from its recipe (sounds/<name>.json in the content folder) and kept for
// the rest of the run. Safe to call from the main thread only; the synthesis itself may run on a
// worker thread (preloadInBackground).
class AudioClips {
public:
    // Null, with the name logged, when there is no such recipe or it is broken. Null, quietly,
    // while the background preload is still making it: the caller skips the sound or asks again
    // later.
    [[nodiscard]] static AudioClipPtr get(std::string_view name);
    // True while the background preload is making the clip.
    static bool pending(std::string_view name);
    // Every recipe's name, sorted.
    static std::vector<std::string> names();
    // Reads every recipe now and synthesises the clips on a worker thread, so neither start-up nor
    // play waits for them. Broken recipes are logged here.
    static void preloadInBackground();
    // Until the background preload has made every clip (tests and benchmarks that count sounds).
    static void waitForPreload();

    // The current engine's content sounds/ (the built-in content when no engine runs).
    static std::filesystem::path folder();
};

}  // namespace bw
