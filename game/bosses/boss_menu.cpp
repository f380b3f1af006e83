#include "game/bosses/boss_menu.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(BossMenu) {}

}  // namespace bw
