#pragma once

#include "engine/scene/component.h"

namespace bw {

// One part of an enemy's armour; it flies off when the armour breaks.
class ArmourPiece : public Component {};

}  // namespace bw
