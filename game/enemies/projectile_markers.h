#pragma once

#include "engine/scene/component.h"

namespace bw {

// Marks a bomb: a cut detaches it, and the warp leaves it out of the group's centre.
class BombMarker : public Component {};

// Marks a turret.
class TurretMarker : public Component {};

// Marks a ghost's fireball.
class FireballMarker : public Component {};

}  // namespace bw
