#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bw {

enum class FileRead { Done, Missing, Failed };

// Reads a whole file; on Failed, `failure` says why.
FileRead readWholeFile(const std::filesystem::path& file, std::string& text, std::string& failure);

// Replaces `target` with `text` so that a crash or a failed write leaves the old content or the
// new one, never a mix: a temporary file in the same folder is written, synced to disk and renamed
// over the target, then the folder is synced. On failure the temporary file is removed, `failure`
// says which step failed and why, and false is returned.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                                       std::string& failure);

}  // namespace bw
