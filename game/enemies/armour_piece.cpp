/*
 * Registers ArmourPiece for reflection; it has no fields or operations to expose.
 */
#include "game/enemies/armour_piece.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(ArmourPiece) {}

}  // namespace bw
