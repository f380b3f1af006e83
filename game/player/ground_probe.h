#pragma once

#include <optional>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"

namespace bw {

class Transform;

// The first thing straight below (or above) `from` within `reach`, leaving out `from`'s own
// object and its children (the ninja's collider). The ray starts a little above the feet so a
// floor whose top is exactly at the feet is still found.
std::optional<RaycastHit> probeVertical(const Transform& from, float reach, LayerMask mask,
                                        bool upward = false);

}  // namespace bw
