#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace bw {

// Moves a damaged file out of the way as "<name>.corrupt-<n>" with the first n that is free, so
// the player's data is kept for inspection and never overwritten. Files that belong with it
// ("<name><suffix>", e.g. SQLite's "-wal") move along as "<name>.corrupt-<n><suffix>".
// Returns the new path of the file, or nullopt (logged) when it or a companion could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> moveAside(
    const std::filesystem::path& file, std::span<const std::string_view> companions = {});

}  // namespace bw
