#include "engine/time/real_time_wait.h"

#include "engine/time/time.h"
#include "engine/time/waits.h"

namespace bw {

Sequence timeScaleIndependentWait(const Time& time, float seconds) {
    while (seconds > 0) {
        // The frame's real length: game delta over the scale miscounts the frame in which the
        // scale changed (a drop to a tenth would count it ten times).
        if (time.timeScale() != 0) seconds -= time.unscaledDeltaTime();
        co_await nextFrame();
    }
}

}  // namespace bw
