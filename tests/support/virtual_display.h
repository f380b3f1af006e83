#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

namespace bw::test {

// An Xvfb server of our own on a free display, for windows in tests; stopped when dropped.
class VirtualDisplay {
public:
    // Null, with the reason in `why`, when Xvfb is missing or does not come up.
    static std::unique_ptr<VirtualDisplay> start(std::string& why);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }  // ":N", for DISPLAY

    // Runs `body` in a child process with DISPLAY set to this display and returns its result (1
    // when the child dies). A child, because the GL driver and SDL keep allocations to the end,
    // which the leak checker would count against the test program.
    int runInChild(const std::function<int()>& body) const;

private:
    VirtualDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
    pid_t pid_;
    std::string name_;
};

}  // namespace bw::test
