#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bw {

// Moves a damaged file out of the way as "<name>.corrupt-<n>" with the first n that is free, so
// the player's data is kept for inspection and never overwritten. Files that belong with it
// ("<name><suffix>", e.g. SQLite's "-wal") move along as "<name>.corrupt-<n><suffix>".
// Returns the new path of the file, or nullopt (logged) when it or a companion could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> moveAside(
    const std::filesystem::path& file, std::span<const std::string_view> companions = {});

struct KeptReplace {
    bool replaced = false;
    std::filesystem::path keptAs;  // where the old file went; empty when none was moved
    std::string failure;           // why it was not replaced
};

// Writes `text` in place of `target` and keeps the file it replaces as "<name>.corrupt-<n>": the
// new copy is written and synced to a temporary in the same folder, the old file moved aside, then
// the new one renamed in. When any step fails the old file is back at `target` (should even that
// fail, `failure` says where it is) and the temporary is removed.
[[nodiscard]] KeptReplace replaceKeepingOld(const std::filesystem::path& target,
                                            std::string_view text);

}  // namespace bw
