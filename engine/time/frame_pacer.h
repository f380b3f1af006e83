#pragma once

#include <optional>

namespace bw {

// Spaces frame starts 1 / cap apart, for the app loop's frame-rate cap. A frame that ran late
// starts the next at once, and one more than a whole period late is not caught up on: the
// frames after it keep their spacing rather than rush.
class FramePacer {
public:
    // Seconds to wait before starting a frame at `now` (seconds on a steady clock) under `cap`
    // frames per second; 0 when the cap is 0 (no cap).
    double waitBeforeFrame(double now, int cap);

private:
    std::optional<double> nextStart_;  // seconds on the caller's clock
};

}  // namespace bw
