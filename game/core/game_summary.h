#pragma once

#include "engine/scene/json.h"

namespace bw {

// What the headless summary line tells of the game: the level's state ("Menu", ...; null outside
// a level), the coin balance and the level number shown to the player.
Json gameSummaryFields();

}  // namespace bw
