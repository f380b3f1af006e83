#pragma once

#include "engine/scene/enum_names.h"

namespace bw {

// The level's state; Lose is final.
enum class GameState : int { Menu = 0, GamePlay = 1, Victory = 2, Lose = 3 };

}  // namespace bw

BW_ENUM_NAMES(bw::GameState, {bw::GameState::Menu, "Menu"}, {bw::GameState::GamePlay, "GamePlay"},
              {bw::GameState::Victory, "Victory"}, {bw::GameState::Lose, "Lose"});
