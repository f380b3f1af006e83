#include "game/player/my_sword.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(MySword) {}

}  // namespace bw
