#pragma once

#include "engine/time/sequence.h"

namespace bw {

// Counts real seconds while the game runs at any time scale and stands still while it is 0, so
// slow motion does not stretch a menu's delays and a pause holds them.
Sequence waitUnpausedRealSeconds(float seconds);

}  // namespace bw
