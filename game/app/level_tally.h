#pragma once

#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/json.h"
#include "game/core/game_state.h"

namespace bw {

// Counts how the level attempts of a run end: a win at each Victory, a loss at each Lose. Listens
// from construction to destruction.
class LevelTally {
public:
    LevelTally();
    ~LevelTally();
    LevelTally(const LevelTally&) = delete;
    LevelTally& operator=(const LevelTally&) = delete;

    int wins() const { return wins_; }
    int losses() const { return losses_; }
    int attempts() const { return wins_ + losses_; }
    // Resident memory (megabytes) as each attempt ended, for the endurance figures.
    const std::vector<double>& residentMbAtEnds() const { return residentMbAtEnds_; }
    // The heap the game held as each attempt ended: what leaks would grow.
    const std::vector<double>& heapMbAtEnds() const { return heapMbAtEnds_; }

    // "wins" and "losses" for the summary line, and "rss_mb_at_ends" and "heap_mb_at_ends" after
    // more than one attempt.
    Json fields() const;

private:
    Event<GameState>::Token token_ = 0;
    int wins_ = 0, losses_ = 0;
    std::vector<double> residentMbAtEnds_;
    std::vector<double> heapMbAtEnds_;
};

}  // namespace bw
