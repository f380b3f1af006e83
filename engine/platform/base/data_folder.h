#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/base/file_io.h"
#include "engine/platform/base/move_aside.h"

namespace bw {

// What reading a save found.
struct SaveRead {
    enum class Status {
        Read,
        Missing,     // nothing by that name
        KeptAside,   // too large to read: moved aside as "<name>.corrupt-<n>" (logged)
        Unreadable,  // something is there that cannot be read; left in place, not logged
    };
    Status status = Status::Missing;
    std::string text;     // when Read
    std::string failure;  // when Unreadable: why
};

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

    // A file larger than maxBytes is not read: it is moved aside as "<name>.corrupt-<n>", so
    // the caller starts from defaults and the file is kept. A missing file whose replacement was
    // written but not yet renamed in (a stop in replaceKeepingOld) is taken from that replacement.
    // A file that cannot be read is the caller's to log, as it knows what becomes of it.
    [[nodiscard]] SaveRead read(std::string_view name, uint64_t maxBytes = kMaxSaveBytes);
    // As read(), but nullopt for anything not read, and an unreadable file is logged.
    [[nodiscard]] std::optional<std::string> readText(std::string_view name,
                                                      uint64_t maxBytes = kMaxSaveBytes);
    // A file that cannot be parsed is moved aside as "<name>.corrupt-<n>" and nullopt returned,
    // so the caller starts from defaults and the damaged save is kept.
    [[nodiscard]] std::optional<nlohmann::json> readJson(std::string_view name);

    // Either the whole new content is saved or the old file stays as it was.
    [[nodiscard]] bool writeTextAtomic(std::string_view name, std::string_view text,
                                       Durability durability = Durability::Synced);
    [[nodiscard]] bool writeJson(std::string_view name, const nlohmann::json& value);
    // Saves `text` under `name` and keeps the file it replaces as "<name>.corrupt-<n>" (see
    // bw::replaceKeepingOld). Failures are the caller's to log, but a read-only folder is said
    // once and fails at Writing.
    [[nodiscard]] KeptReplace replaceKeepingOld(std::string_view name, std::string_view text);

    // After a failed write into the folder: true when the folder is read-only, which is said once
    // for the whole folder, so the writer need not log the failure itself.
    bool failureIsReadOnly();

private:
    enum class State { Writable, ReadOnly, Missing };

    SaveRead readAt(const std::filesystem::path& file, uint64_t maxBytes);

    std::filesystem::path root_;
    State state_ = State::Missing;
};

}  // namespace bw
