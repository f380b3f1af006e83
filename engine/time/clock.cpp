/*
 * Turns steady clock ticks into fractional seconds; readings never go backwards when the system
 * time changes.
 */
#include "engine/time/clock.h"

namespace bw {

double RealClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace bw
