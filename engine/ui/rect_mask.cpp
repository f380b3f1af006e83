/*
 * Registers RectMask, which has no fields of its own to list.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(RectMask) {}

}  // namespace bw
