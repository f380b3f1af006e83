/*
 * Sums signed tetrahedra, one per triangle with its apex at the bounds' centre, giving a closed
 * mesh's volume, positive when triangles wind counter-clockwise seen from outside.
 */
#include "engine/slice/internal/mesh_volume.h"

namespace bw {

double meshVolume(const Mesh& mesh) {
    // Keeps the products small, so a mesh far from the origin loses less precision.
    const glm::dvec3 centre(mesh.bounds().center());
    const size_t count = mesh.positions.size();
    double sum = 0;
    for (const auto& s : mesh.submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            if (s[i] >= count || s[i + 1] >= count || s[i + 2] >= count) continue;
            const glm::dvec3 a = glm::dvec3(mesh.positions[s[i]]) - centre;
            const glm::dvec3 b = glm::dvec3(mesh.positions[s[i + 1]]) - centre;
            const glm::dvec3 c = glm::dvec3(mesh.positions[s[i + 2]]) - centre;
            sum += glm::dot(a, glm::cross(b, c));
        }
    // Each triple product is six times its tetrahedron's volume.
    return sum / 6;
}

}  // namespace bw
