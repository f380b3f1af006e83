#pragma once

#include <filesystem>

namespace bw::fuzz {

// Where a target keeps the files it makes for each input: a folder in memory where there is one,
// since SQLite syncs its file at every close and a disk sync costs more than the input itself.
inline std::filesystem::path scratchParent() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace bw::fuzz
