#pragma once

#include "engine/scene/enum_names.h"

namespace bw {

// What the ninja is doing: walking the route, winding up or flying a warp, slicing, or nothing.
enum class PlayerState : int { Walking = 0, WindUp = 1, Warping = 2, Slicing = 3, Disabled = 4 };

}  // namespace bw

BW_ENUM_NAMES(bw::PlayerState, {bw::PlayerState::Walking, "WALKING"},
              {bw::PlayerState::WindUp, "WARP_ANIM"}, {bw::PlayerState::Warping, "WARPING"},
              {bw::PlayerState::Slicing, "SLICING"}, {bw::PlayerState::Disabled, "DISABLED"});
