#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/base/file_descriptor.h"

namespace bw {

enum class FileRead { Done, Missing, Failed, TooLarge };

// What happens when the last part of a path is a symbolic link.
enum class Links { Follow, Refuse };

inline constexpr uint64_t kAnySize = std::numeric_limits<uint64_t>::max();

struct OpenedFile {
    FileDescriptor fd;     // invalid when the file is missing or refused
    uint64_t size = 0;     // bytes, when it was opened
    bool missing = false;  // nothing by that name (not an error)
    std::string failure;   // why it was refused or could not be opened
};

// Opens `file` (`flags` as for open(2); O_CREAT makes it 0644) as a regular file only. Nothing
// waits: a FIFO or device is refused without blocking on the other end. With Links::Refuse a
// symbolic link is refused too, so a name cannot lead out of its folder.
OpenedFile openRegularFile(const std::filesystem::path& file, int flags, Links links);

// True when `path` (a file or folder) exists but cannot be written, for want of permission or on
// a read-only mount.
bool cannotWrite(const std::filesystem::path& path);

// Reads a whole regular file. A file larger than `maxBytes` is not read (TooLarge); on Failed or
// TooLarge `failure` says why.
FileRead readWholeFile(const std::filesystem::path& file, std::string& text, std::string& failure,
                       uint64_t maxBytes = kAnySize, Links links = Links::Follow);

// Writes all of `text` at the file's position; false (errno set) when a write fails.
[[nodiscard]] bool writeAll(int fd, std::string_view text);

// Synced: the file survives a power cut, at the cost of waiting for the disk (tens of
// milliseconds on a busy one). Unsynced: a cache that checks what it reads back, and rather than
// stall the frame that writes it is rebuilt after a crash that lost it.
enum class Durability { Synced, Unsynced };

// Makes the renames in `folder` survive a power cut.
[[nodiscard]] bool syncFolder(const std::filesystem::path& folder);

// Replaces `target` with `text` so that a crash or a failed write leaves the old content or the
// new one, never a mix: a temporary file in the same folder is written, synced to disk and renamed
// over the target, then the folder is synced. On failure the temporary file is removed, `failure`
// says which step failed and why, and false is returned.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                                       std::string& failure,
                                       Durability durability = Durability::Synced);

}  // namespace bw
