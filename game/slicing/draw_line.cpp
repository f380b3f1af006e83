#include "game/slicing/draw_line.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(DrawLine) {}

}  // namespace bw
