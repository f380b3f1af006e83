/*
 * Registers the armour piece type, which exposes no fields.
 */
#include "game/enemies/armor_peice.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(ArmorPeice) {}

}  // namespace bw
