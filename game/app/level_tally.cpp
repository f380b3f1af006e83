#include "game/app/level_tally.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/app/frame_times.h"
#include "game/core/game_manager.h"

namespace bw {
namespace {

Json tenthsOfMegabytes(const std::vector<double>& megabytes) {
    Json rounded = Json::array();
    for (double mb : megabytes) rounded.push_back(std::round(mb * 10) / 10);
    return rounded;
}

}  // namespace

LevelTally::LevelTally() {
    token_ = GameManager::stateChanged.add([this](GameState state) {
        if (state != GameState::Victory && state != GameState::Lose) return;
        (state == GameState::Victory ? wins_ : losses_) += 1;
        residentMbAtEnds_.push_back(residentMegabytes());
        heapMbAtEnds_.push_back(heapInUseMegabytes());
    });
}

LevelTally::~LevelTally() {
    GameManager::stateChanged.remove(token_);
}

Json LevelTally::fields() const {
    Json j = Json::object();
    j["wins"] = wins_;
    j["losses"] = losses_;
    // Over many attempts, memory at each end shows whether it stays flat.
    if (attempts() > 1) {
        j["rss_mb_at_ends"] = tenthsOfMegabytes(residentMbAtEnds_);
        j["heap_mb_at_ends"] = tenthsOfMegabytes(heapMbAtEnds_);
    }
    return j;
}

}  // namespace bw
