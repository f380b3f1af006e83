/*
 * Reads and replaces whole files through POSIX calls, with errors returned as a result and a
 * `failure` text. Reading appends chunks until the end of the file. Replacing goes in a fixed
 * order of write, sync, close, rename and folder sync, so that the target's name never points to
 * half-written content.
 */
#include "engine/platform/base/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace bw {
namespace {

// Owns one descriptor and closes it on every way out of a scope; a negative number means none. It
// cannot be copied, since two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing can report a failed delayed write, so its result matters.
    bool close() {
        // Forgotten before closing, so the destructor does not close the number again even if this
        // close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads errno, so call it right after the failed step, before another call can overwrite it.
std::string describe(std::string_view step) {
    return std::string(step) + ": " + std::system_category().message(errno);
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write() may take only part: if 4096 of 10000 bytes go out, the loop carries on with the
        // remaining 5904. EINTR means a signal came before any byte was written, so the same text
        // is tried again.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(size_t(written));
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which open() would reject; the file is then in
    // the current folder.
    const char* name = folder.empty() ? "." : folder.c_str();
    FileDescriptor dir(::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0;
}

}  // namespace

FileRead readWholeFile(const std::filesystem::path& file, std::string& text, std::string& failure) {
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) {
        if (errno == ENOENT) return FileRead::Missing;
        failure = describe("cannot open");
        return FileRead::Failed;
    }
    // Cleared only once the file is open, so `text` is untouched on Missing; a failed read can
    // leave part of the file in it.
    text.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got == 0) return FileRead::Done;
        if (got > 0) {
            text.append(buffer, size_t(got));
        } else if (errno != EINTR) {
            failure = describe("cannot read");
            return FileRead::Failed;
        }
    }
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::string& failure) {
    // mkostemp writes the chosen name over the X's, so this string then holds the real path for
    // the rename and the removal.
    std::string temporary = target.string() + ".tmp-XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        failure = describe("cannot create a temporary file");
        return false;
    }
    const auto abandon = [&](std::string_view step) {
        // Described first, because unlink can change errno.
        failure = describe(step);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!writeAll(file.get(), text)) return abandon("cannot write");
    // Must come before the rename; otherwise a power cut could leave the new name on data that
    // never reached the disk.
    if (::fsync(file.get()) != 0) return abandon("cannot sync to disk");
    if (!file.close()) return abandon("cannot close");
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon("cannot replace the file");
    // The new content is in place; without this the rename itself may not survive a power cut.
    if (!syncFolder(target.parent_path())) {
        // The rename is done, so there is no temporary file to remove: the target holds the new
        // text although the result is false.
        failure = describe("saved, but cannot sync the folder to disk");
        return false;
    }
    return true;
}

}  // namespace bw
