/*
 * Rebuilds a mesh as a camera-facing strip, placing a pair of vertices either side of each point
 * and joining neighbouring pairs with two triangles.
 */
#include "engine/render/ribbon.h"

namespace bw {

namespace {

glm::vec3 safeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

void buildRibbon(const std::vector<RibbonPoint>& points, const glm::vec3& cameraPosition,
                 Mesh& mesh) {
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colours.clear();
    mesh.submeshes.resize(1);
    std::vector<uint32_t>& tris = mesh.submeshes[0];
    tris.clear();
    // Marked before the early return, so a mesh that has just been emptied counts as changed too.
    mesh.changed();
    const size_t n = points.size();
    // Also keeps n - 1, the divisor of V below, above zero.
    if (n < 2) return;
    glm::vec3 side{1, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& p = points[i].position;
        // Runs from the previous point to the next, which evens out bends; the two ends use their
        // single neighbour.
        const glm::vec3 along =
            points[i + 1 < n ? i + 1 : i].position - points[i > 0 ? i - 1 : 0].position;
        const glm::vec3 toCamera = safeNormalize(cameraPosition - p, glm::vec3(0, 0, -1));
        // Keeps the last good side where the strip points straight at the camera.
        side = safeNormalize(glm::cross(along, toCamera), side);
        const glm::vec3 offset = side * (points[i].width * 0.5f);
        const float v = float(i) / float(n - 1);
        mesh.positions.insert(mesh.positions.end(), {p - offset, p + offset});
        mesh.normals.insert(mesh.normals.end(), {toCamera, toCamera});
        mesh.uvs.insert(mesh.uvs.end(), {glm::vec2(0, v), glm::vec2(1, v)});
        mesh.colours.insert(mesh.colours.end(), {points[i].colour, points[i].colour});
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1: for i = 1 the triangles are 2, 3, 5 and 2, 5,
            // 4.
            const auto a = uint32_t(2 * i);
            tris.insert(tris.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
}

}  // namespace bw
