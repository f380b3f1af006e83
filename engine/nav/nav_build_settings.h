#pragma once

#include <cstdint>

namespace bw {

// The agent a navmesh is carved for and how finely the scene is voxelised. Lengths in world units,
// the slope in degrees.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Tile edge in cells; 0 builds one mesh over the whole scene.
    int tileSize = 0;

    uint64_t hash() const;
};

}  // namespace bw
