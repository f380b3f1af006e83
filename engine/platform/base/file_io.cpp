/*
 * Wraps the POSIX calls for opening, reading and replacing files. openRegularFile() does the
 * checks that readWholeFile() relies on, and writeFileAtomically() chains a temporary file, a
 * rename and a folder sync. Nothing is logged here: failures go back as a result with a text or
 * errno, and the caller decides what to say.
 */
#include "engine/platform/base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/base/save_file_suffixes.h"

namespace bw {
namespace {

// The default argument is evaluated at the call, so errno is taken before the string building
// inside can change it. Call this straight after the step that failed.
std::string describe(std::string_view step, int error = errno) {
    return std::string(step) + ": " + std::system_category().message(error);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Writes `text` to a new file beside `target` and syncs it to disk: the first step of replacing
// `target` safely. Returns the new file's path, or nullopt with `failure` said and nothing left.
std::optional<std::filesystem::path> writeTemporaryBeside(const std::filesystem::path& target,
                                                          std::string_view text,
                                                          std::string& failure,
                                                          Durability durability) {
    // mkostemp() fills in the six X's in place, so the string must be writable. The file sits
    // beside the target because rename() cannot cross file systems. It is created with mode 0600,
    // and the replaced file ends up with that mode whatever it had before.
    std::string temporary = target.string() + std::string(kTemporarySuffix) + "XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        failure = describe("cannot create a temporary file");
        return std::nullopt;
    }
    const auto abandon = [&](std::string_view step) {
        // The reason is taken before unlink(), which may overwrite errno.
        failure = describe(step);
        ::unlink(temporary.c_str());
        return std::nullopt;
    };
    if (!writeAll(file.get(), text)) return abandon("cannot write");
    // The content must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on a file whose data was never written.
    if (durability == Durability::Synced && ::fsync(file.get()) != 0)
        return abandon("cannot sync to disk");
    if (!file.close()) return abandon("cannot close");
    return temporary;
}

}  // namespace

// write() may take only a part: of 10 bytes it may accept 4, and the loop goes on with the other
// 6. Empty text succeeds without a call.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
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
    // A bare file name such as "save.json" has an empty parent path, which open() would reject; it
    // stands for the current folder.
    const char* name = folder.empty() ? "." : folder.c_str();
    FileDescriptor dir(::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0;
}

OpenedFile openRegularFile(const std::filesystem::path& file, int flags, Links links) {
    OpenedFile opened;
    // O_NONBLOCK keeps the open of a FIFO from waiting for its other end.
    const int extra = O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    FileDescriptor fd(::open(file.c_str(), flags | extra, 0644));
    if (!fd.valid()) {
        if (errno == ENOENT) {
            // The failure text stays empty here, so callers have to test `missing` separately from
            // a refusal.
            opened.missing = true;
        } else if (errno == ELOOP && links == Links::Refuse) {
            opened.failure = "it is a symbolic link, which is not followed";
        } else if (errno == EISDIR) {
            opened.failure = "it is a folder, not a regular file";
        } else if (errno == ENXIO) {
            opened.failure = "it is a FIFO or device, not a regular file";
        } else {
            opened.failure = describe("cannot open");
        }
        return opened;
    }
    struct stat status {};
    // Asks about the open descriptor and not the path, so the answer holds for this very file even
    // if the name is given to another meanwhile.
    if (::fstat(fd.get(), &status) != 0) {
        opened.failure = describe("cannot inspect");
        return opened;
    }
    // Needed besides the errno cases above, since a folder or FIFO opens without error for
    // reading.
    if (!S_ISREG(status.st_mode)) {
        opened.failure = std::string("it is ") + kindOf(status.st_mode) + ", not a regular file";
        return opened;
    }
    // Only the open had to be kept from waiting; a regular file's reads and writes never do.
    if (::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0) {
        opened.failure = describe("cannot set up");
        return opened;
    }
    // Handed over only after the last check. On the earlier returns opened.fd stays invalid and
    // the local descriptor closes itself, so a valid fd is the sign of success.
    opened.fd = std::move(fd);
    opened.size = uint64_t(status.st_size);
    return opened;
}

// False does not promise that a write will work: a path that does not exist fails with ENOENT and
// also gives false.
bool cannotWrite(const std::filesystem::path& path) {
    // Root passes the permission check but not the one of the mount.
    return ::access(path.c_str(), W_OK) != 0 &&
           (errno == EACCES || errno == EROFS || errno == EPERM);
}

// Use `text` only on Done: a failed open leaves it untouched, and a read that fails midway leaves
// the part read so far.
FileRead readWholeFile(const std::filesystem::path& file, std::string& text, std::string& failure,
                       uint64_t maxBytes, Links links) {
    OpenedFile in = openRegularFile(file, O_RDONLY, links);
    if (in.missing) return FileRead::Missing;
    if (!in.fd.valid()) {
        failure = std::move(in.failure);
        return FileRead::Failed;
    }
    const auto tooLarge = [&](uint64_t size) {
        failure = "it is " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(maxBytes) + " allowed";
        text.clear();
        return FileRead::TooLarge;
    };
    // The limit itself is allowed: with maxBytes at 100, a file of 100 bytes is read and one of
    // 101 is refused before any read.
    if (in.size > maxBytes) return tooLarge(in.size);
    text.clear();
    text.reserve(size_t(in.size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(in.fd.get(), buffer, sizeof buffer);
        // The end of the file ends the loop, not the size seen at opening, so a file that shrank
        // meanwhile is still Done with what it holds.
        if (got == 0) return FileRead::Done;
        if (got > 0) {
            text.append(buffer, size_t(got));
            // The file may grow while it is read.
            if (text.size() > maxBytes) return tooLarge(text.size());
        } else if (errno != EINTR) {
            failure = describe("cannot read");
            return FileRead::Failed;
        }
    }
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::string& failure, Durability durability) {
    const std::optional<std::filesystem::path> temporary =
        writeTemporaryBeside(target, text, failure, durability);
    if (!temporary) return false;
    // rename() swaps the name in one step, so a reader opening the target finds the old file or
    // the new one.
    if (::rename(temporary->c_str(), target.c_str()) != 0) {
        failure = describe("cannot replace the file");
        ::unlink(temporary->c_str());
        return false;
    }
    // The rename is already done here, so on this failure the target holds the new text although
    // false is returned. What is in doubt is whether the new name survives a power cut.
    if (durability == Durability::Synced && !syncFolder(target.parent_path())) {
        failure = describe("saved, but cannot sync the folder to disk");
        return false;
    }
    return true;
}

}  // namespace bw
