#include "game/enemies/projectile_markers.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(BombMarker) {}
BW_REFLECT(TurretMarker) {}
BW_REFLECT(FireballMarker) {}

}  // namespace bw
