#pragma once

#include "engine/time/sequence.h"

namespace bw {

class Time;

// The game's wait that must not stretch with slow motion: counts real time at any non-zero time
// scale and stands still while the scale is 0. A wait of 0 or less ends at once, without yielding.
Sequence timeScaleIndependentWait(const Time& time, float seconds);

}  // namespace bw
