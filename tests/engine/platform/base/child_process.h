#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace bw::test {

struct ChildEnd {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
};

// Runs `body` in a forked child and waits for it. The child's return value is its exit code;
// it leaves through _exit so nothing of the test program's shutdown runs twice.
inline ChildEnd runInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    ChildEnd end;
    if (child < 0) return end;
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    end.exited = WIFEXITED(status);
    if (end.exited) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

// Checks made inside a child, reported through its exit code: 0 when all held, otherwise the
// number of the first one that failed.
class ChildChecks {
public:
    void expect(bool holds) {
        ++count_;
        if (!holds && firstFailed_ == 0) firstFailed_ = count_;
    }
    int exitCode() const { return firstFailed_; }

private:
    int count_ = 0;
    int firstFailed_ = 0;
};

// In a child only: writes past `bytes` into any file fail with EFBIG, as on a full disk.
inline void fillDiskAt(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// In a child only: from here on the process is an ordinary user, so that permissions hold even
// when the tests run as root. False when that cannot be done.
inline bool dropToOrdinaryUser() {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0) return true;
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

inline void freeDisk() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace bw::test
