/*
 * Hashes the build settings and reflects them by name; equal bit patterns give equal keys.
 */
#include "engine/nav/nav_build_settings.h"

#include "engine/nav/internal/nav_hash.h"
#include "engine/scene/type_builder.h"

namespace bw {

uint64_t NavBuildSettings::hash() const {
    NavHash h;
    // The order is part of the key, so reordering these fields can change it.
    for (float f : {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight}) h.add(f);
    h.add(tileSize);
    return h.value();
}

BW_REFLECT(NavBuildSettings) {
    BW_FIELD(agentRadius);
    BW_FIELD(agentHeight);
    BW_FIELD(maxClimb);
    BW_FIELD(maxSlope);
    BW_FIELD(cellSize);
    BW_FIELD(cellHeight);
    BW_FIELD(tileSize);
}

}  // namespace bw
