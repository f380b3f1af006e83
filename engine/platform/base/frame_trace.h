#pragma once

#include <chrono>
#include <string>

namespace bw {

// Opt-in time per system inside one frame, to find what makes a single frame slow. Off unless a
// headless run is started with BW_TRACE_FRAMES_MS set: then every frame slower than that many
// milliseconds is logged with the time each traced system took in it.
class FrameTrace {
public:
    static bool enabled() { return enabled_; }
    static void setEnabled(bool on);
    // Adds to the named system's time in the current frame; `system` must outlive the frame.
    static void add(const char* system, double ms);
    // The systems' times so far this frame, largest first ("physics 2.1 ms, bake 0.9 ms").
    static std::string describe();
    static void beginFrame();

private:
    static inline bool enabled_ = false;
};

// Times the enclosing block for FrameTrace; costs one test of a flag while tracing is off.
class TraceScope {
public:
    explicit TraceScope(const char* system) : system_(FrameTrace::enabled() ? system : nullptr) {
        if (system_) start_ = std::chrono::steady_clock::now();
    }
    ~TraceScope() {
        if (system_)
            FrameTrace::add(system_, std::chrono::duration<double, std::milli>(
                                         std::chrono::steady_clock::now() - start_)
                                         .count());
    }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    const char* system_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bw
