#pragma once

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/scratch_folder.h"

namespace bw::test {

struct GameRun {
    int status = -1;  // as waitpid gives it
    std::string out;
};

// Runs the game binary (BW_GAME_BINARY) with `arguments`, which may end in a shell redirection.
inline GameRun runGameCommand(const std::string& arguments) {
    const std::string command = std::string(BW_GAME_BINARY) + " " + arguments;
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    run.status = pclose(pipe);
    return run;
}

// As runGameCommand(), on a data folder of its own.
inline GameRun runGame(const ScratchFolder& data, const std::string& arguments) {
    return runGameCommand("--data-dir " + data.root().string() + " " + arguments);
}

inline std::string lastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

// The summary without the figures of this machine's speed.
inline nlohmann::json playedPart(nlohmann::json summary) {
    for (const char* key :
         {"wall_time", "frame_ms_median", "frame_ms_p99", "frame_ms_max", "scene_load_ms_max",
          "peak_rss_mb", "rss_mb_at_ends", "heap_mb_at_ends"})
        summary.erase(key);
    return summary;
}

}  // namespace bw::test
