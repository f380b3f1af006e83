#pragma once

#include <chrono>

namespace bw {

// A source of seconds; the app turns the difference between two readings into a frame step.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() = 0;
};

// Moves only when told to, so tests replay the same frames on every run.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double start = 0) : now_(start) {}
    double now() override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

// Seconds since construction on the steady clock.
class RealClock : public Clock {
public:
    double now() override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace bw
