/*
 * Moves files aside under numbered names and swaps new files in while keeping the old ones.
 * moveAside() takes a file and its companions away; replaceKeepingOld() writes the new text beside
 * the target, and renameReplacementIn() then makes the exchange in two renames.
 * adoptFinishedReplacement() can complete an exchange that stopped between them.
 */
#include "engine/platform/base/move_aside.h"

#include <string>

#include "engine/platform/base/file_io.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/save_file_suffixes.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Links are not followed, so even a dangling one makes a name taken. The companions count as well,
// because a rename would overwrite a file already at their new name.
bool taken(const fs::path& file, std::span<const std::string_view> companions) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(file, error))) return true;
    for (std::string_view suffix : companions)
        if (fs::exists(fs::symlink_status(withSuffix(file, suffix), error))) return true;
    return false;
}

fs::path firstFreeName(const fs::path& file, std::span<const std::string_view> companions) {
    for (int n = 1;; ++n) {
        fs::path candidate = withSuffix(file, std::string(kKeptAsideSuffix) + std::to_string(n));
        if (!taken(candidate, companions)) return candidate;
    }
}

}  // namespace

std::optional<fs::path> moveAside(const fs::path& file,
                                  std::span<const std::string_view> companions) {
    const fs::path destination = firstFreeName(file, companions);
    std::error_code error;
    fs::rename(file, destination, error);
    if (error) {
        Log::error("could not move damaged file " + file.string() + " aside to " +
                   destination.string() + ": " + error.message());
        return std::nullopt;
    }
    for (std::string_view suffix : companions) {
        const fs::path companion = withSuffix(file, suffix);
        if (!fs::exists(fs::symlink_status(companion, error))) continue;
        // The companion gets the same new name plus its own suffix, so the moved files still
        // belong together.
        fs::rename(companion, withSuffix(destination, suffix), error);
        if (error) {
            // A companion left behind would be read as part of a fresh file, so this counts as
            // failure even though the file itself has moved.
            Log::error("could not move " + companion.string() + " aside: " + error.message());
            return std::nullopt;
        }
    }
    return destination;
}

fs::path replacementOf(const fs::path& target) {
    return withSuffix(target, kReplacementSuffix);
}

// The target is not touched until the new text has been written, so a failure here leaves the old
// file in place.
KeptReplace replaceKeepingOld(const fs::path& target, std::string_view text) {
    KeptReplace result;
    if (!writeFileAtomically(replacementOf(target), text, result.failure)) {
        result.failedAt = KeptReplace::Failure::Writing;
        return result;
    }
    return renameReplacementIn(target);
}

KeptReplace renameReplacementIn(const fs::path& target) {
    KeptReplace result;
    const fs::path replacement = replacementOf(target);
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
        const fs::path destination = firstFreeName(target, {});
        // From here until the next rename nothing bears the target's name. If the process ends in
        // between, the replacement is still there for adoptFinishedReplacement().
        fs::rename(target, destination, error);
        if (error) {
            result.failedAt = KeptReplace::Failure::MovingAside;
            result.failure = "cannot move the old file aside: " + error.message();
            fs::remove(replacement, error);
            return result;
        }
        result.keptAs = destination;
    }
    fs::rename(replacement, target, error);
    if (error) {
        result.failedAt = KeptReplace::Failure::RenamingIn;
        result.failure = "cannot rename the new file in: " + error.message();
        // Tries to put the old file back. If that fails too, `keptAs` stays set and the
        // replacement is not removed, so both contents remain on disk.
        if (!result.keptAs.empty()) {
            fs::rename(result.keptAs, target, error);
            if (error) {
                result.failure += "; the old file stays at " + result.keptAs.string();
                return result;
            }
            result.keptAs.clear();
        }
        fs::remove(replacement, error);
        return result;
    }
    // Both renames are done by now, so a failed sync is a warning and the result still counts as
    // success.
    if (!syncFolder(target.parent_path()))
        Log::warning("replaced " + target.string() + ", but cannot sync its folder to disk");
    return result;
}

bool adoptFinishedReplacement(const fs::path& target) {
    std::error_code error;
    const fs::path replacement = replacementOf(target);
    // An existing target wins, even if it is a dangling link, and only a regular file is adopted.
    if (fs::exists(fs::symlink_status(target, error)) ||
        !fs::is_regular_file(fs::symlink_status(replacement, error)))
        return false;
    fs::rename(replacement, target, error);
    if (error) {
        Log::error("cannot take " + replacement.string() + " in place of the missing " +
                   target.string() + ": " + error.message());
        return false;
    }
    Log::info(target.string() + ": taken from the copy that was to replace it");
    return true;
}

}  // namespace bw
