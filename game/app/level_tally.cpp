#include "game/app/level_tally.h"

#include <cmath>

#include "engine/platform/app/frame_times.h"
#include "game/core/game_manager.h"

namespace bw {

LevelTally::LevelTally() {
    token_ = GameManager::OnGameStateChanged.add([this](GameState state) {
        if (state != GameState::Victory && state != GameState::Lose) return;
        (state == GameState::Victory ? wins_ : losses_) += 1;
        residentMbAtEnds_.push_back(residentMegabytes());
    });
}

LevelTally::~LevelTally() {
    GameManager::OnGameStateChanged.remove(token_);
}

Json LevelTally::fields() const {
    Json j = Json::object();
    j["wins"] = wins_;
    j["losses"] = losses_;
    // Over many attempts, resident memory at each end shows whether memory stays flat.
    if (attempts() > 1) {
        Json rss = Json::array();
        for (double mb : residentMbAtEnds_) rss.push_back(std::round(mb * 10) / 10);
        j["rss_mb_at_ends"] = rss;
    }
    return j;
}

}  // namespace bw
