/*
 * Hands the wait to the engine's timeScaleIndependentWait, run on the engine's own time.
 */
#include "game/core/unpaused_wait.h"

#include "engine/scene/engine.h"
#include "engine/time/real_time_wait.h"

namespace bw {

Sequence waitUnpausedRealSeconds(float seconds) {
    return timeScaleIndependentWait(engine().time(), seconds);
}

}  // namespace bw
