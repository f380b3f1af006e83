#include "engine/time/real_time_wait.h"

#include "engine/time/time.h"
#include "engine/time/waits.h"

namespace bw {

Sequence timeScaleIndependentWait(const Time& time, float seconds) {
    while (seconds > 0) {
        if (time.timeScale() != 0) seconds -= time.deltaTime() / time.timeScale();
        co_await nextFrame();
    }
}

}  // namespace bw
