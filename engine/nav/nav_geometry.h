#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh.h"

namespace bw {

// A jump or drop between two points, baked into the navmesh as an extra edge.
struct NavLink {
    glm::vec3 start{0};
    glm::vec3 end{0};
    bool bidirectional = true;
    // Multiplies the link's length when paths are costed.
    float cost = 1;
};

// A prism that takes the floor out from under an obstacle: a convex footprint in (x, z) between
// two heights.
struct NavCarve {
    std::vector<glm::vec2> footprint;
    float minY = 0;
    float maxY = 0;
};

// The world-space input of a navmesh build.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;     // three vertex indices per triangle
    std::vector<uint8_t> walkable;  // per triangle: 1 where agents may stand, slope permitting
    std::vector<NavCarve> carves;
    std::vector<NavLink> links;

    // Triangles placed by `toWorld`, wound so that cross(b - a, c - a) faces out. Walkable ones
    // are stood on wherever they are flat enough; the others are solid nobody stands on, and
    // they carve the floor beneath their convex footprint. False (nothing added) when an index
    // has no vertex.
    [[nodiscard]] bool addMesh(const glm::mat4& toWorld,
                               const std::vector<glm::vec3>& localVertices,
                               const std::vector<int>& indices, bool walkable);
    [[nodiscard]] bool addBox(const glm::mat4& toWorld, const glm::vec3& center,
                              const glm::vec3& size, bool walkable);

    bool hasWalkable() const;
    Bounds bounds() const;
    uint64_t hash() const;
};

}  // namespace bw
