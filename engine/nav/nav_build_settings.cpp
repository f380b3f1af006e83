#include "engine/nav/nav_build_settings.h"

#include "engine/nav/internal/nav_hash.h"
#include "engine/scene/type_builder.h"

namespace bw {

uint64_t NavBuildSettings::hash() const {
    NavHash h;
    for (float f : {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight}) h.add(f);
    h.add(tileSize);
    return h.value();
}

BW_REFLECT(NavBuildSettings) {
    type.field("agentRadius", &NavBuildSettings::agentRadius)
        .field("agentHeight", &NavBuildSettings::agentHeight)
        .field("maxClimb", &NavBuildSettings::maxClimb)
        .field("maxSlope", &NavBuildSettings::maxSlope)
        .field("cellSize", &NavBuildSettings::cellSize)
        .field("cellHeight", &NavBuildSettings::cellHeight)
        .field("tileSize", &NavBuildSettings::tileSize);
}

}  // namespace bw
