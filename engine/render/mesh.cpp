/*
 * Derives the triangle count, bounds and vertex normals from a mesh's position and index arrays.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace bw {

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (const auto& s : submeshes) n += s.size() / 3;
    return n;
}

Bounds Mesh::bounds() const {
    // A mesh without vertices gets the zero box at the origin.
    if (positions.empty()) return {};
    Bounds b{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (const auto& s : submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const glm::vec3& a = positions[s[i]];
            // The cross product is twice the triangle's area long, so adding it unnormalised gives
            // larger triangles more weight.
            const glm::vec3 n = glm::cross(positions[s[i + 1]] - a, positions[s[i + 2]] - a);
            for (int k = 0; k < 3; ++k) normals[s[i + size_t(k)]] += n;
        }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices in no triangle, or whose sums cancel out, point up instead of dividing by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    changed();
}

}  // namespace bw
