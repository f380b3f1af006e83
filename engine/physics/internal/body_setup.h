#pragma once

#include "engine/physics/collision_matrix.h"
#include "engine/physics/internal/physics_slots.h"

namespace bw::physics_internal {

// Gives the body its shape from its solids (one solid as it is, more in the compound): the centre
// of mass and inertia (solids share the mass by volume), and the layers it can touch.
void rebuildShape(BodySlot& b, const CollisionMatrix& matrix);

// Applies the rigidbody's fields that differ from what was applied last: mass, gravity, the
// kinematic switch, constraints and the sleep threshold.
void applySettings(BodySlot& b, const btVector3& gravity);

// Where the body's frame is for its object's current transform.
btTransform bodyPoseOf(const BodySlot& b);

}  // namespace bw::physics_internal
