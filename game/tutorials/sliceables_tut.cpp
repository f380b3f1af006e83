/*
 * Registers the hint's type and exposes its flag by name.
 */
#include "game/tutorials/sliceables_tut.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(SliceablesTut) {
    type.field("obstacleSliced", &SliceablesTut::obstacleSliced);
}

}  // namespace bw
