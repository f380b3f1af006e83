#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/texture.h"

namespace bw {

// Screen-space pixel rectangle, origin bottom-left, y up.
struct UiRectF {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    UiRectF intersect(const UiRectF& other) const {
        UiRectF r{glm::max(min, other.min), glm::min(max, other.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
};

struct UiVertex {
    glm::vec2 position{0.0f};  // pixels
    glm::vec2 uv{0.0f};
    glm::vec4 colour{1.0f};  // straight (not premultiplied) alpha
};

// A run of triangles that share one texture and one clip rect.
struct UiDrawBatch {
    TexturePtr texture;  // null: untextured (sample as white)
    bool clipped = false;
    UiRectF clip;             // scissor in pixels, used when `clipped`
    uint32_t firstIndex = 0;  // into UiDrawList::indices
    uint32_t indexCount = 0;  // multiple of 3
};

// Everything the UI draws this frame, in draw order (back to front). Alpha blending on, depth off.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawBatch> batches;
    glm::vec2 screenSize{0.0f};  // pixels; the projection maps [0,w]x[0,h] to clip space

    void clear();
    bool empty() const { return indices.empty(); }

    // Appends triangles (`triangles` index into `verts`), joining the last batch when the texture
    // and the clip are the same.
    void add(const TexturePtr& texture, const UiRectF* clip, const std::vector<UiVertex>& verts,
             const std::vector<uint32_t>& triangles);
    // Axis-aligned quad.
    void addQuad(const TexturePtr& texture, const UiRectF* clip, const UiRectF& rect,
                 const UiRectF& uvRect, const glm::vec4& colour);
};

}  // namespace bw
