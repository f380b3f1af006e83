#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/base/file_io.h"

namespace bw {

// The application's data folder, where the game keeps its JSON saves. Files are addressed by
// plain names ("armouryData.json"); a name with a path separator or ".." is refused (logged) so
// outside input cannot reach other paths, and only regular files are read: a symbolic link, FIFO
// or device under a save's name is refused, never followed or waited on. Every failure is logged
// with the file's name.
class DataFolder {
public:
    static constexpr uint64_t kMaxSaveBytes = 1 << 20;  // bytes

    // Creates the folder if it is missing; when that fails, writable() is false. A folder that
    // exists but cannot be written is read-only: saves are read, and writes fail quietly after
    // one log line.
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    bool writable() const { return state_ == State::Writable; }
    bool readOnly() const { return state_ == State::ReadOnly; }

    // The full path of a file in the folder; empty (logged) for a refused name.
    std::filesystem::path path(std::string_view name) const;
    // True for a regular file only (a link to one does not count).
    bool exists(std::string_view name) const;

    // nullopt when the file is missing (quietly) or cannot be read (logged). A file larger than
    // maxBytes is not read: it is moved aside as "<name>.corrupt-<n>", so the caller starts from
    // defaults and the file is kept.
    [[nodiscard]] std::optional<std::string> readText(std::string_view name,
                                                      uint64_t maxBytes = kMaxSaveBytes);
    // A file that cannot be parsed is moved aside as "<name>.corrupt-<n>" and nullopt returned,
    // so the caller starts from defaults and the damaged save is kept.
    [[nodiscard]] std::optional<nlohmann::json> readJson(std::string_view name);

    // Either the whole new content is saved or the old file stays as it was.
    [[nodiscard]] bool writeTextAtomic(std::string_view name, std::string_view text,
                                       Durability durability = Durability::Synced);
    [[nodiscard]] bool writeJson(std::string_view name, const nlohmann::json& value);

    // After a failed write into the folder: true when the folder is read-only, which is said once
    // for the whole folder, so the writer need not log the failure itself.
    bool failureIsReadOnly();

private:
    enum class State { Writable, ReadOnly, Missing };

    std::filesystem::path root_;
    State state_ = State::Missing;
};

}  // namespace bw
