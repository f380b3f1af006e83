#pragma once

#include "engine/time/time.h"

namespace bw {

// How far a pickup flying to the ninja moves this frame: `speed` is real-time speed, so the pull
// keeps its pace in slow motion; while time stands still (an open offer) it holds still.
inline float pullStep(const Time& time, float speed) {  // metres
    if (time.timeScale() <= 0) return 0;
    return speed * time.deltaTime() / time.timeScale();
}

}  // namespace bw
