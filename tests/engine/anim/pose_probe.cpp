/*
 * Registers two PoseProbe fields and five operations under string names, which is how clip data
 * can reach them without knowing the C++ type.
 */
#include "anim_fixture.h"
#include "engine/scene/type_builder.h"

namespace bw::test {

BW_REFLECT(PoseProbe) {
    type.field("tint", &PoseProbe::tint)
        .field("fill", &PoseProbe::fill)
        .operation("Beat", &PoseProbe::Beat)
        .operation("Step", &PoseProbe::Step)
        .operation("Begin", &PoseProbe::Begin)
        .operation("Warp", &PoseProbe::Warp)
        .operation("Hit", &PoseProbe::Hit);
}

}  // namespace bw::test
