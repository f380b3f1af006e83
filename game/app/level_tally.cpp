/*
 * Counts wins, losses and boss wins from the game's events and samples memory as each level
 * attempt ends. The constructor subscribes two handlers, which update the counters that printEnd
 * and fields later read.
 */
#include "game/app/level_tally.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/app/frame_times.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/bosses/boss_spawner.h"
#include "game/core/game_manager.h"

namespace bw {
namespace {

Json tenthsOfMegabytes(const std::vector<double>& megabytes) {
    Json rounded = Json::array();
    // Scaling by ten around the rounding keeps one decimal: 123.456 becomes 1234.56, then 1235,
    // then 123.5.
    for (double mb : megabytes) rounded.push_back(std::round(mb * 10) / 10);
    return rounded;
}

}  // namespace

LevelTally::LevelTally() {
    // The handler captures this object, so it must stay at one address while subscribed.
    token_ = GameManager::stateChanged.add([this](GameState state) {
        if (state != GameState::Victory && state != GameState::Lose) return;
        (state == GameState::Victory ? wins_ : losses_) += 1;
        residentMbAtEnds_.push_back(residentMegabytes());
        heapMbAtEnds_.push_back(heapInUseMegabytes());
        // Comes last because printEnd reads the new attempt count and the last resident sample,
        // which must exist by then.
        if (planned_ > 0) printEnd(state == GameState::Victory);
    });
    bossToken_ = BossSpawner::bossBeaten.add([this] { ++bossWins_; });
}

void LevelTally::printEachEnd(int planned) {
    planned_ = planned;
    printingSince_ = std::chrono::steady_clock::now();
}

void LevelTally::printEnd(bool won) const {
    // The placeholder covers an end reported while no engine exists.
    const std::string scene = Engine::exists() ? engine().scenes().activeName() : "?";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - printingSince_).count();
    std::fprintf(stderr, "level %d/%d: scene \"%s\" %s after %.1f s, resident %.1f MB\n",
                 attempts(), planned_, scene.c_str(), won ? "won" : "lost", seconds,
                 residentMbAtEnds_.back());
}

// Both handlers point at this object, so they must be removed before its members go.
LevelTally::~LevelTally() {
    GameManager::stateChanged.remove(token_);
    BossSpawner::bossBeaten.remove(bossToken_);
}

Json LevelTally::fields() const {
    Json j = Json::object();
    j["wins"] = wins_;
    j["losses"] = losses_;
    j["boss_wins"] = bossWins_;
    // Over many attempts, memory at each end shows whether it stays flat.
    if (attempts() > 1) {
        j["rss_mb_at_ends"] = tenthsOfMegabytes(residentMbAtEnds_);
        j["heap_mb_at_ends"] = tenthsOfMegabytes(heapMbAtEnds_);
    }
    return j;
}

}  // namespace bw
