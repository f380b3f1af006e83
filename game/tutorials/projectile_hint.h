#pragma once

#include "engine/scene/component.h"

namespace bw {

// The hint that points at the enemy projectiles to cut.
class ProjectileHint : public Component {
public:
    // A projectile has been cut (or the ninja is close to one); walking clears it.
    bool projectileCut = false;
};

}  // namespace bw
