#pragma once

#include "engine/scene/enum_names.h"

namespace bw {

// What the ninja is doing: walking the route, winding up or flying a warp, slicing, or nothing.
enum class PlayerState : int { WALKING = 0, WARP_ANIM = 1, WARPING = 2, SLICING = 3, DISABLED = 4 };

}  // namespace bw

BW_ENUM_NAMES(bw::PlayerState, {bw::PlayerState::WALKING, "WALKING"},
              {bw::PlayerState::WARP_ANIM, "WARP_ANIM"}, {bw::PlayerState::WARPING, "WARPING"},
              {bw::PlayerState::SLICING, "SLICING"}, {bw::PlayerState::DISABLED, "DISABLED"});
