/*
 * Registers bossUI with the type system, without fields or operations.
 */
#include "game/bosses/boss_ui.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(bossUI) {}

}  // namespace bw
