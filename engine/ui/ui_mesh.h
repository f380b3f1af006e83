#pragma once

#include <vector>

#include "engine/render/ui_draw_list.h"

namespace bw {

// A convex polygon of UI vertices, corners in order.
using UiPolygon = std::vector<UiVertex>;

// Keeps the part of `polygon` where dot(normal, position) <= offset; uv and colour are
// interpolated along cut edges.
UiPolygon clipPolygon(const UiPolygon& polygon, glm::vec2 normal, float offset);

// The four corners of an axis-aligned quad, counter-clockwise from the bottom left.
UiPolygon quadPolygon(const UiRectF& rect, const UiRectF& uvRect, const glm::vec4& colour);

// One graphic's triangles in its own rect space, before placement on the screen.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    TexturePtr texture;

    void clear();
    // Triangulated as a fan; polygons with fewer than three corners add nothing.
    void addPolygon(const UiPolygon& polygon);
    void addQuad(const UiRectF& rect, const UiRectF& uvRect, const glm::vec4& colour);
    // Appends `other`'s triangles (the texture stays this mesh's).
    void append(const UiMesh& other);
    // The triangle whose indices start at `first`, which must leave three indices (BW_ASSERT).
    UiPolygon triangle(size_t first) const;
};

}  // namespace bw
