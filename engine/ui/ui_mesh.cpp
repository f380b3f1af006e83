/*
 * Builds and cuts the indexed triangles that graphics are made of. Quads pass through quadPolygon
 * into addPolygon, which fans them out, and triangle() takes one back as a polygon, the form
 * clipPolygon works on. Indices count from the mesh's own first vertex, so code that adds geometry
 * must shift them by the vertex count from before the insertion.
 */
#include "engine/ui/ui_mesh.h"

#include "engine/platform/base/assert.h"

namespace bw {

namespace {

UiVertex lerpVertex(const UiVertex& a, const UiVertex& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t),
            glm::mix(a.colour, b.colour, t)};
}

}  // namespace

UiPolygon clipPolygon(const UiPolygon& polygon, glm::vec2 normal, float offset) {
    UiPolygon out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const UiVertex& a = polygon[i];
        const UiVertex& b = polygon[(i + 1) % n];
        const float da = glm::dot(normal, a.position) - offset;
        const float db = glm::dot(normal, b.position) - offset;
        if (da <= 0) out.push_back(a);
        // Both signs are strict, so a corner exactly on the line is kept once by the test above
        // and adds no second vertex. With da = -1 and db = 3 the cut is at t = -1 / -4 = 0.25 of
        // the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0))
            out.push_back(lerpVertex(a, b, da / (da - db)));
    }
    return out.size() >= 3 ? out : UiPolygon{};
}

UiPolygon quadPolygon(const UiRectF& rect, const UiRectF& uvRect, const glm::vec4& colour) {
    return {{rect.min, uvRect.min, colour},
            {{rect.max.x, rect.min.y}, {uvRect.max.x, uvRect.min.y}, colour},
            {rect.max, uvRect.max, colour},
            {{rect.min.x, rect.max.y}, {uvRect.min.x, uvRect.max.y}, colour}};
}

void UiMesh::clear() {
    vertices.clear();
    indices.clear();
}

void UiMesh::addPolygon(const UiPolygon& polygon) {
    if (polygon.size() < 3) return;
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    // Four corners give the triangles 0 1 2 and 0 2 3; the fan covers the shape properly because
    // polygons are convex.
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void UiMesh::addQuad(const UiRectF& rect, const UiRectF& uvRect, const glm::vec4& colour) {
    addPolygon(quadPolygon(rect, uvRect, colour));
}

void UiMesh::append(const UiMesh& other) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

UiPolygon UiMesh::triangle(size_t first) const {
    BW_ASSERT(first + 2 < indices.size(),
              "a triangle must start three indices or more from the end");
    return {vertices[indices[first]], vertices[indices[first + 1]], vertices[indices[first + 2]]};
}

}  // namespace bw
