#pragma once

#include "engine/scene/component.h"

namespace bw {

// The hint that points at the enemy projectiles to cut.
class ProjectileHint : public Component {};

}  // namespace bw
