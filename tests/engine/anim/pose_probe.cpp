/*
 * Registers the probe's fields and operations by name, for animation tracks and events to reach.
 */
#include "anim_fixture.h"
#include "engine/scene/type_builder.h"

namespace bw::test {

BW_REFLECT(PoseProbe) {
    BW_FIELD(tint);
    BW_FIELD(fill);
    BW_OPERATION(Beat);
    BW_OPERATION(Step);
    BW_OPERATION(Begin);
    BW_OPERATION(Warp);
    BW_OPERATION(Hit);
}

}  // namespace bw::test
