#pragma once

#include <chrono>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/json.h"
#include "game/core/game_state.h"

namespace bw {

// Counts how the level attempts of a run end: a win at each Victory, a loss at each Lose; boss
// levels won are counted apart and are no level attempts. Listens from construction to
// destruction.
class LevelTally {
public:
    LevelTally();
    ~LevelTally();
    LevelTally(const LevelTally&) = delete;
    LevelTally& operator=(const LevelTally&) = delete;

    int wins() const { return wins_; }
    int losses() const { return losses_; }
    int attempts() const { return wins_ + losses_; }
    int bossWins() const { return bossWins_; }
    // From now on each end prints a line on stderr (attempt of `planned`, scene, result, seconds
    // since this call, resident memory), so a long run shows where it is.
    void printEachEnd(int planned);
    // "wins", "losses" and "boss_wins" for the summary line and, after more than one attempt, for
    // the endurance figures, the memory as each attempt ended: resident ("rss_mb_at_ends") and the
    // heap the game held ("heap_mb_at_ends", what leaks would grow).
    Json fields() const;

private:
    void printEnd(bool won) const;

    Event<GameState>::Token token_ = 0;
    Event<>::Token bossToken_ = 0;
    int planned_ = 0;  // 0: print nothing
    std::chrono::steady_clock::time_point printingSince_;
    int wins_ = 0, losses_ = 0, bossWins_ = 0;
    std::vector<double> residentMbAtEnds_;
    std::vector<double> heapMbAtEnds_;
};

}  // namespace bw
