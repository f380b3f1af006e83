#pragma once

#include "engine/scene/component.h"

namespace bw {

// One part of an enemy's armour; it flies off when the armour breaks.
class ArmorPeice : public Component {};

}  // namespace bw
