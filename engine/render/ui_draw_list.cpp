/*
 * Collects UI triangles into one shared vertex list and one index list, cut into batches by
 * texture and clip rect. Each batch covers a contiguous run of indices, and the order of add calls
 * is the draw order.
 */
#include "engine/render/ui_draw_list.h"

namespace bw {

namespace {

// A null clip matches only an unclipped batch; rects must be exactly equal.
bool sameClip(const UiDrawBatch& batch, const UiRectF* clip) {
    if (!clip) return !batch.clipped;
    return batch.clipped && batch.clip.min == clip->min && batch.clip.max == clip->max;
}

}  // namespace

void UiDrawList::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void UiDrawList::add(const TexturePtr& texture, const UiRectF* clip,
                     const std::vector<UiVertex>& verts, const std::vector<uint32_t>& triangles) {
    if (triangles.empty()) return;
    // Only the last batch may be joined, since joining an earlier one would change the
    // back-to-front order.
    if (batches.empty() || batches.back().texture != texture || !sameClip(batches.back(), clip)) {
        UiDrawBatch batch;
        batch.texture = texture;
        batch.clipped = clip != nullptr;
        if (clip) batch.clip = *clip;
        batch.firstIndex = static_cast<uint32_t>(indices.size());
        batches.push_back(batch);
    }
    // Taken before the insert, so the caller's local indices shift past existing vertices: with 8
    // present, index 2 becomes 10.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (uint32_t i : triangles) indices.push_back(base + i);
    batches.back().indexCount += static_cast<uint32_t>(triangles.size());
}

void UiDrawList::addQuad(const TexturePtr& texture, const UiRectF* clip, const UiRectF& rect,
                         const UiRectF& uvRect, const glm::vec4& colour) {
    add(texture, clip,
        {{rect.min, uvRect.min, colour},
         {{rect.max.x, rect.min.y}, {uvRect.max.x, uvRect.min.y}, colour},
         {rect.max, uvRect.max, colour},
         {{rect.min.x, rect.max.y}, {uvRect.min.x, uvRect.max.y}, colour}},
        {0, 1, 2, 0, 2, 3});
}

}  // namespace bw
