/*
 * Gives an enemy's states and the kinds of character as int enums with fixed values, and pairs
 * each enumerator with an upper-case text name.
 */
#pragma once

#include "engine/scene/enum_names.h"

namespace bw {

enum class EnemyState : int { Idle = 0, Patrol = 1, Chase = 2, Dead = 3, Disabled = 4 };

// Which theme table and material fields an enemy mesh takes.
enum class CharacterKind : int { Stickman = 0, FirstGhost = 1, Magma = 2, Bat = 3, Hostage = 4 };

}  // namespace bw

// An enumerator added above needs its own pair here, or it has no entry in the name table.
BW_ENUM_NAMES(bw::EnemyState, {bw::EnemyState::Idle, "IDLE"}, {bw::EnemyState::Patrol, "PATROL"},
              {bw::EnemyState::Chase, "CHASE"}, {bw::EnemyState::Dead, "DEAD"},
              {bw::EnemyState::Disabled, "DISABLED"});
BW_ENUM_NAMES(bw::CharacterKind, {bw::CharacterKind::Stickman, "STICKMAN"},
              {bw::CharacterKind::FirstGhost, "FIRST_GHOST"}, {bw::CharacterKind::Magma, "MAGMA"},
              {bw::CharacterKind::Bat, "BAT"}, {bw::CharacterKind::Hostage, "HOSTAGE"});
