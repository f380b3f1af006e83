/*
 * Defines the states an enemy can be in and the kinds of enemy mesh, with text names for both.
 */
#pragma once

#include "engine/scene/enum_names.h"

namespace bw {

// EnemyController starts in DISABLED, not in the zero value IDLE.
enum class EnemyState : int { IDLE = 0, PATROL = 1, CHASE = 2, DEAD = 3, DISABLED = 4 };

// Which theme table and material fields an enemy mesh takes.
enum class TypeOfEn : int { STICKMAN = 0, FIRST_GHOST = 1, MAGMA = 2, BAT = 3, HOSTAGE = 4 };

}  // namespace bw

// A state added to the enum needs its entry here too.
BW_ENUM_NAMES(bw::EnemyState, {bw::EnemyState::IDLE, "IDLE"}, {bw::EnemyState::PATROL, "PATROL"},
              {bw::EnemyState::CHASE, "CHASE"}, {bw::EnemyState::DEAD, "DEAD"},
              {bw::EnemyState::DISABLED, "DISABLED"});
BW_ENUM_NAMES(bw::TypeOfEn, {bw::TypeOfEn::STICKMAN, "STICKMAN"},
              {bw::TypeOfEn::FIRST_GHOST, "FIRST_GHOST"}, {bw::TypeOfEn::MAGMA, "MAGMA"},
              {bw::TypeOfEn::BAT, "BAT"}, {bw::TypeOfEn::HOSTAGE, "HOSTAGE"});
