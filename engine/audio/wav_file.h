#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace bw {

// 16-bit mono PCM WAV files at the clip rate: the sounds exported for a sound designer's tools
// and the game's recorded mix.
bool writeWav(const std::filesystem::path& path, std::span<const int16_t> samples);
// Null when the file is missing, cut short or in another format.
std::optional<std::vector<int16_t>> readWav(const std::filesystem::path& path);

// Full scale 1 to 16 bits, rounded, clamped.
int16_t toPcm(float sample);

}  // namespace bw
