#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace bw {

// Clips by name, each made from its recipe (sounds/<name>.json in the content folder) on first use
// and kept for the rest of the run.
class AudioClips {
public:
    // Null, with the name logged, when there is no such recipe or it is broken.
    [[nodiscard]] static AudioClipPtr get(std::string_view name);
    // Every recipe's name, sorted.
    static std::vector<std::string> names();
    // Makes every clip now (at start-up), so none is made in the middle of play.
    static void preloadAll();

    // The current engine's content sounds/ (the built-in content when no engine runs).
    static std::filesystem::path folder();
};

}  // namespace bw
