#pragma once

#include <vector>

#include "game/app/level_checker.h"

namespace bw {

class Engine;

// Reads every record under the content's records/ folders (and the overlay's) as the type the
// game reads it as, and reports those that do not read, those the game has no type for, and
// swords the armoury would get wrong: a look missing for a level, a blank name, an id two swords
// share, a catalogue entry with no record, a record no catalogue lists.
std::vector<LevelProblem> checkRecords(Engine& engine);

}  // namespace bw
