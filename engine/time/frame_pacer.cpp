/*
 * Turns a frame-rate cap into a wait by remembering when the next frame is due.
 */
#include "engine/time/frame_pacer.h"

#include <algorithm>

namespace bw {

double FramePacer::waitBeforeFrame(double now, int cap) {
    if (cap <= 0) {
        // A cap set later then starts afresh, its first frame unwaited.
        nextStart_.reset();
        return 0;
    }
    const double period = 1.0 / cap;
    if (!nextStart_ || now > *nextStart_ + period) nextStart_ = now;
    const double wait = std::max(0.0, *nextStart_ - now);
    *nextStart_ = std::max(*nextStart_, now) + period;
    return wait;
}

}  // namespace bw
