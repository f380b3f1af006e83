/*
 * Appends lines to a file that is opened and closed again for each one, so no descriptor is held
 * between calls. append() decides whether to try and what to log, while appendOnce() opens, makes
 * room, writes and closes. The folder is kept by reference and must outlive this object.
 */
#include "engine/platform/base/capped_log_file.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/file_io.h"
#include "engine/platform/base/log.h"

namespace bw {
namespace {

constexpr int kAppend = O_WRONLY | O_APPEND | O_CREAT;

std::string describe(std::string_view step) {
    return std::string(step) + ": " + std::system_category().message(errno);
}

}  // namespace

CappedLogFile::CappedLogFile(DataFolder& folder, std::string_view name, uint64_t capBytes)
    : folder_(folder), file_(folder.path(name)), capBytes_(capBytes) {
    // A refused name leaves both paths empty, and append() then returns false without touching the
    // disk.
    if (!file_.empty()) older_ = file_.string() + ".1";
}

bool CappedLogFile::append(std::string_view line) {
    if (file_.empty() || folder_.readOnly()) return false;
    std::string failure;
    if (appendOnce(line, failure)) {
        if (failing_) Log::info("writing to " + file_.string() + " works again");
        failing_ = false;
        return true;
    }
    // A game that writes a line per event would otherwise log one per event.
    if (!failing_ && !folder_.failureIsReadOnly())
        Log::error("cannot append to " + file_.string() + " (" + failure +
                   "); lines are dropped until writing works again");
    failing_ = true;
    return false;
}

bool CappedLogFile::appendOnce(std::string_view line, std::string& failure) {
    std::string text(line);
    text.push_back('\n');
    OpenedFile out = openRegularFile(file_, kAppend, Links::Refuse);
    // The line break counts too: with a cap of 100 and 90 bytes in the file, a line of 10 needs 11
    // and moves the file. An empty file is never moved, so a line longer than the cap is still
    // written.
    if (out.fd.valid() && out.size > 0 && out.size + text.size() > capBytes_) {
        // Closes the full file before it is renamed; the open after the rename creates a fresh
        // one.
        out = {};
        if (::rename(file_.c_str(), older_.c_str()) != 0) {
            failure = describe("cannot move the full file to " + older_.filename().string());
            return false;
        }
        out = openRegularFile(file_, kAppend, Links::Refuse);
    }
    if (!out.fd.valid()) {
        failure = out.failure;
        return false;
    }
    if (!writeAll(out.fd.get(), text)) {
        failure = describe("cannot write");
        // A half-written line would run into the next one.
        if (::ftruncate(out.fd.get(), off_t(out.size)) != 0) failure += ", and a part is left";
        return false;
    }
    if (!out.fd.close()) {
        failure = describe("cannot close");
        return false;
    }
    return true;
}

}  // namespace bw
