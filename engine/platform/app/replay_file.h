#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/screen.h"

namespace bw {

// One thing that reached the game during a recorded run, at the frame it reached it.
struct ReplayEvent {
    enum class Kind {
        Touch,    // a finger down, or moved while down
        Lift,     // a finger up
        Press,    // a key down
        Release,  // a key up
        Away,     // the app went to the background before this frame
        Back,     // and came back
        Step,     // this frame's real time, when it was not a 60th of a second
    };
    int frame = 0;
    Kind kind = Kind::Touch;
    int finger = 0;
    glm::vec2 position{0};  // pixels
    Key key = Key::A;
    float seconds = 0;  // a Step's real time [0, 1]

    // The event as one line of the file, without the line break.
    std::string text() const;
};

// A recorded run as text, one line each: a header (what the run started from: seed, the content's
// hash, scene, attempts, screen), then the events in frame order, then "end <frames>" once the run
// has ended. The file is outside input: parse() refuses a file over kMaxBytes, a line over
// kMaxLineLength, numbers out of range and events out of order, naming the file and the line.
struct ReplayFile {
    static constexpr uint64_t kMaxBytes = 64u << 20;    // bytes, about 20 hours of touches
    static constexpr size_t kMaxLineLength = 160;       // characters
    static constexpr int kMaxFrame = 100'000'000;       // frames
    static constexpr int kMaxFinger = 63;               // finger number
    static constexpr float kMaxCoordinate = 1'000'000;  // pixels either way
    static constexpr float kMaxStep = 1;                // seconds
    static constexpr size_t kMaxProblems = 20;          // reported before giving up

    uint32_t seed = 1;
    uint64_t contentHash = 0;
    std::string scene = "0";  // as --scene takes it
    int levels = 1;           // attempts planned
    Screen screen;
    std::vector<ReplayEvent> events;
    // The frames the run lasted; none when the recording stopped early (the game ended badly).
    std::optional<int> endFrame;

    // The header's lines, each with its line break.
    std::string headerText() const;
    static std::string endText(int frames);

    // Nullopt, with up to kMaxProblems lines "<file>:<line>: <why>" as `problems`, when any line
    // is bad: a replay that skipped a line would play another run.
    [[nodiscard]] static std::optional<ReplayFile> parse(std::string_view text,
                                                         const std::string& fileName,
                                                         std::vector<std::string>& problems);
    // As parse(), from a file: one that is not a regular file, or larger than kMaxBytes, is not
    // read.
    [[nodiscard]] static std::optional<ReplayFile> read(const std::filesystem::path& file,
                                                        std::vector<std::string>& problems);
};

}  // namespace bw
