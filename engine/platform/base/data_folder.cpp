/*
 * Turns plain names into paths inside one folder and reads or replaces the files there. path()
 * checks the name before a file is touched, and the state found by the constructor decides whether
 * a write is tried. Reads meet in readAt(), which can finish an interrupted replacement or move an
 * oversized file aside; readJson() also moves aside what does not parse. After construction the
 * state changes only from Writable to ReadOnly, so a folder that becomes writable again is not
 * noticed during the run.
 */
#include "engine/platform/base/data_folder.h"

#include <nlohmann/json.hpp>

#include "engine/platform/base/file_io.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/move_aside.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

bool isPlainName(std::string_view name) {
    // Two dots are refused anywhere, so "a..b" fails as well as "..". The length of 3 makes the
    // null character part of the search; a name holding one would be cut short when passed on as a
    // C string.
    return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string quoted(std::string_view name) {
    std::string text(1, '"');
    text.append(name).push_back('"');
    return text;
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> "parse error at ..."
std::string withoutExceptionTag(std::string_view message) {
    const size_t tagEnd = message.find("] ");
    return std::string(tagEnd == std::string_view::npos ? message : message.substr(tagEnd + 2));
}

void sayReadOnly(const fs::path& folder) {
    Log::warning("data folder " + folder.string() +
                 " is read-only: progress of this run will not be saved");
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code error;
    fs::create_directories(root_, error);
    if (error || !fs::is_directory(root_, error)) {
        Log::error("data folder: cannot create " + root_.string() + " (" +
                   (error ? error.message() : "a file is in the way") + ")");
        // The state stays Missing here, so writable() and readOnly() are both false.
        return;
    }
    state_ = cannotWrite(root_) ? State::ReadOnly : State::Writable;
    if (readOnly()) sayReadOnly(root_);
}

bool DataFolder::failureIsReadOnly() {
    if (state_ == State::ReadOnly) return true;
    // A missing folder answers false, which leaves the writer to log its own failure. Otherwise
    // the folder is checked again, because it may have turned read-only since the constructor
    // looked; only the call that finds this logs it.
    if (state_ == State::Missing || !cannotWrite(root_)) return false;
    state_ = State::ReadOnly;
    sayReadOnly(root_);
    return true;
}

fs::path DataFolder::path(std::string_view name) const {
    // The check must come before the join: joining an absolute name would drop root_ altogether.
    if (isPlainName(name)) return root_ / name;
    Log::error("data folder: refused file name " + quoted(name) +
               " (only plain names inside the folder are allowed)");
    return {};
}

bool DataFolder::exists(std::string_view name) const {
    const fs::path file = path(name);
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a regular file gives false, in line
    // with the reads, which refuse links.
    return !file.empty() && fs::is_regular_file(fs::symlink_status(file, error));
}

SaveRead DataFolder::read(std::string_view name, uint64_t maxBytes) {
    const fs::path file = path(name);
    if (file.empty()) return {SaveRead::Status::Unreadable, {}, "the name is refused"};
    return readAt(file, maxBytes);
}

std::optional<std::string> DataFolder::readText(std::string_view name, uint64_t maxBytes) {
    const fs::path file = path(name);
    if (file.empty()) return std::nullopt;
    SaveRead found = readAt(file, maxBytes);
    if (found.status == SaveRead::Status::Unreadable)
        Log::error("data folder: cannot read " + file.string() + " (" + found.failure + ")");
    if (found.status != SaveRead::Status::Read) return std::nullopt;
    return std::move(found.text);
}

SaveRead DataFolder::readAt(const fs::path& file, uint64_t maxBytes) {
    SaveRead found;
    FileRead outcome = readWholeFile(file, found.text, found.failure, maxBytes, Links::Refuse);
    // A replacement is adopted only when nothing is found under the name, so a file that is there
    // always wins over a leftover beside it. The read is repeated once, and only if the adoption
    // succeeded.
    if (outcome == FileRead::Missing && adoptFinishedReplacement(file))
        outcome = readWholeFile(file, found.text, found.failure, maxBytes, Links::Refuse);
    switch (outcome) {
        case FileRead::Done:
            found.status = SaveRead::Status::Read;
            break;
        case FileRead::Missing:
            found.status = SaveRead::Status::Missing;
            break;
        case FileRead::TooLarge: {
            // Reading it whole could take the memory the game needs.
            const std::optional<fs::path> keptAs = moveAside(file);
            // When the move fails the file is still under its own name, so the status must not be
            // KeptAside; the caller gets the reason and can avoid writing over it.
            if (!keptAs) {
                found.status = SaveRead::Status::Unreadable;
                found.failure += ", and it cannot be moved aside";
                break;
            }
            Log::error("data folder: " + file.string() + " is not read (" + found.failure +
                       "); moved aside to " + keptAs->string() + ", using defaults");
            found.status = SaveRead::Status::KeptAside;
            break;
        }
        case FileRead::Failed:
            found.status = SaveRead::Status::Unreadable;
            break;
    }
    return found;
}

// Missing, unreadable, moved aside and unparsable all come back as nullopt, so the caller cannot
// tell a first run from a damaged save except through the log.
std::optional<nlohmann::json> DataFolder::readJson(std::string_view name) {
    const std::optional<std::string> text = readText(name);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& parseError) {
        // readText() has already put this name through path(), so it can be joined directly.
        const fs::path file = root_ / name;
        const std::optional<fs::path> keptAs = moveAside(file);
        Log::error("data folder: " + file.string() + " cannot be parsed (" +
                   withoutExceptionTag(parseError.what()) + "); " +
                   (keptAs ? "moved aside to " + keptAs->string() : "left in place") +
                   ", using defaults");
        return std::nullopt;
    }
}

bool DataFolder::writeTextAtomic(std::string_view name, std::string_view text,
                                 Durability durability) {
    const fs::path file = path(name);
    if (file.empty()) return false;
    // Returns without a log line, because the switch to ReadOnly was logged when it was found.
    if (readOnly()) return false;
    std::string failure;
    if (writeFileAtomically(file, text, failure, durability)) return true;
    // Asked only after a real failure: a folder that has turned read-only is reported once as
    // such, and any other cause is logged for this file.
    if (failureIsReadOnly()) return false;
    Log::error("data folder: cannot save " + file.string() + " (" + failure + ")");
    return false;
}

KeptReplace DataFolder::replaceKeepingOld(std::string_view name, std::string_view text) {
    const fs::path file = path(name);
    if (file.empty() || readOnly())
        return {
            KeptReplace::Failure::Writing, {}, file.empty() ? "the name is refused" : "read-only"};
    // The bw:: is needed, since the bare name would find this member function first.
    KeptReplace result = bw::replaceKeepingOld(file, text);
    // Only a failure at Writing is put down to the folder; one at another step keeps its own
    // explanation.
    if (result.failedAt == KeptReplace::Failure::Writing && failureIsReadOnly())
        result.failure = "read-only";
    return result;
}

bool DataFolder::writeJson(std::string_view name, const nlohmann::json& value) {
    std::string text;
    try {
        // dump() throws on a string that is not valid UTF-8. The text is built in full before the
        // file is touched, so such a value leaves the old save as it was.
        text = value.dump(2) + "\n";
    } catch (const nlohmann::json::exception& dumpError) {
        Log::error("data folder: cannot save " + (root_ / name).string() + " (" + dumpError.what() +
                   ")");
        return false;
    }
    return writeTextAtomic(name, text);
}

}  // namespace bw
