/*
 * Registers the component with reflection, with no fields or operations.
 */
#include "game/tutorials/projectile_hint.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(ProjectileHint) {}

}  // namespace bw
