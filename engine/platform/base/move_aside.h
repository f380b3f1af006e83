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
    enum class Failure { None, Writing, MovingAside, RenamingIn };
    Failure failedAt = Failure::None;
    std::filesystem::path keptAs;  // where the old file is when not at the target; empty when none
    std::string failure;           // why it was not replaced

    bool replaced() const { return failedAt == Failure::None; }
};

// The name a replacement of `target` is written under before it takes the target's place. It is
// always the same one, so a stop between the renames can be finished by the next run.
std::filesystem::path replacementOf(const std::filesystem::path& target);

// Writes `text` in place of `target` and keeps the file it replaces as "<name>.corrupt-<n>": the
// new copy is written and synced as replacementOf(target), then renameReplacementIn().
[[nodiscard]] KeptReplace replaceKeepingOld(const std::filesystem::path& target,
                                            std::string_view text);

// The second half of replaceKeepingOld(): moves `target` (if any) aside and renames its
// replacement in. When that rename fails the old file is put back at `target` and the
// replacement removed; should even putting it back fail, the replacement stays for
// adoptFinishedReplacement() and `keptAs` says where the old file is.
[[nodiscard]] KeptReplace renameReplacementIn(const std::filesystem::path& target);

// A stop between moving the old file aside and renaming its replacement in leaves only the
// replacement, which is whole: it was on disk before the old file moved. When `target` is
// missing, that replacement takes its place; true (logged) when it did.
bool adoptFinishedReplacement(const std::filesystem::path& target);

}  // namespace bw
