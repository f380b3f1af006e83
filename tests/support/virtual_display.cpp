/*
 * Runs an Xvfb server as a child process, so that tests can open windows without a real screen.
 * start spawns it with a pipe on which it reports its display number, and the returned object
 * keeps the process id until its destructor stops and reaps the server. runInChild forks a process
 * whose DISPLAY names that server and hands back its exit status.
 */
#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace bw::test {

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// Reads the display number Xvfb writes once it accepts clients.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Waits in steps of 100 ms, so the deadline is checked even when nothing arrives.
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[32];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, size_t(n));
        // The number may come in pieces, so it is complete only at the newline; text that ends
        // before one is dropped.
        if (text.find('\n') != std::string::npos) return text.substr(0, text.find('\n'));
    }
    return {};
}

}  // namespace

// On failure the result is null and why holds the reason; on success why is left alone.
std::unique_ptr<VirtualDisplay> VirtualDisplay::start(std::string& why) {
    if (::access(kXvfb, X_OK) != 0) {
        why = "Xvfb is not installed";
        return nullptr;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        why = "no pipe";
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Xvfb writes the display number to its fd 3; the read end may itself be fd 3, so it goes
    // first.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {kXvfb,          "-displayfd", "3",   "-screen", "0",
                          "1280x1024x24", "-nolisten",  "tcp", nullptr};
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, kXvfb, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        why = "Xvfb does not start";
        return nullptr;
    }
    // The parent's write end is closed by now, so an Xvfb that dies early ends the read at once
    // instead of after ten seconds.
    const std::string number = readDisplayNumber(fds[0], std::chrono::seconds(10));
    ::close(fds[0]);
    // Empty means a timeout or an early end; the process is stopped and reaped so that none is
    // left over.
    if (number.empty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        why = "Xvfb did not come up";
        return nullptr;
    }
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, ":" + number));
}

// Forking keeps the DISPLAY change out of the caller's environment. The body works on a copy of
// the memory, so it must report through its return value, of which the exit status keeps the low
// eight bits: 256 would read as 0.
int VirtualDisplay::runInChild(const std::function<int()>& body) const {
    const pid_t pid = ::fork();
    if (pid != 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code and counts as 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    ::setenv("DISPLAY", name_.c_str(), 1);
    ::_exit(body());
}

VirtualDisplay::~VirtualDisplay() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

}  // namespace bw::test
