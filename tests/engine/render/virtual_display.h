#pragma once

#include <sys/types.h>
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

private:
    VirtualDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
    pid_t pid_;
    std::string name_;
};

}  // namespace bw::test
