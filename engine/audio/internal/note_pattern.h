#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace bw {

// The pitch of a note name such as "A4", "C#5" or "Bb3" (A4 is 440 Hz); null when it is not one.
[[nodiscard]] std::optional<float> noteFrequency(std::string_view name);

// One entry of a layer's note pattern: "-" rests, "x" strikes the layer's own pitch, "C4+E4+G4"
// strikes a chord, and a suffix "*3" holds the entry for three steps.
struct PatternEntry {
    std::vector<float> frequencies;  // empty for a rest
    int steps = 1;
};

[[nodiscard]] std::optional<PatternEntry> readPatternEntry(std::string_view text,
                                                           float ownFrequency);

}  // namespace bw
