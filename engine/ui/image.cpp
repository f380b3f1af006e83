/*
 * Turns the image's settings into coloured polygons for the UI mesh. The shape is built first, as
 * nine slices for a rounded rect or one quad otherwise, then cut by the fill and added to the
 * mesh.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/scene/type_builder.h"

namespace bw {

namespace {

// Nine pieces: fixed corners, stretched edges and middle.
std::vector<UiPolygon> slicedPolygons(const UiRectF& rect, float border, const glm::vec4& colour) {
    // Limited to half of each side so that opposite corners never overlap. A 100 by 40 rect with a
    // border of 24 gets 20, giving rows of 20, 0 and 20.
    border = std::min({border, rect.size().x * 0.5f, rect.size().y * 0.5f});
    const float xs[] = {rect.min.x, rect.min.x + border, rect.max.x - border, rect.max.x};
    const float ys[] = {rect.min.y, rect.min.y + border, rect.max.y - border, rect.max.y};
    // The texture cuts stay fixed whatever the border's size, so a smaller border shrinks the
    // whole corner instead of cropping it.
    const float uvs[] = {0, kRoundedRectBorderUv, 1 - kRoundedRectBorderUv, 1};
    std::vector<UiPolygon> out;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const UiRectF piece{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
            // Drops slices without area, such as the middle row when the border takes up the full
            // height.
            if (piece.size().x <= 0 || piece.size().y <= 0) continue;
            out.push_back(
                quadPolygon(piece, {{uvs[col], uvs[row]}, {uvs[col + 1], uvs[row + 1]}}, colour));
        }
    return out;
}

}  // namespace

void Image::build(UiMesh& mesh, const UiBuildContext& context) const {
    mesh.texture = spriteTexture(sprite);
    const UiRectF& rect = context.rect;
    const std::vector<UiPolygon> shape =
        sprite == SpriteShape::RoundedRect
            ? slicedPolygons(rect, cornerRadius * context.unitScale, colour)
            : std::vector<UiPolygon>{quadPolygon(rect, {{0, 0}, {1, 1}}, colour)};
    // The fill gets the whole rect, not the single slices, so its amount is measured across the
    // full image.
    for (const UiPolygon& p :
         applyFill(shape, rect, {fillMethod, fillAmount, fillOrigin, fillClockwise}))
        mesh.addPolygon(p);
}

BW_REFLECT(Image) {
    type.base<UiGraphic>();
    BW_FIELD(sprite);
    BW_FIELD(cornerRadius);
    BW_FIELD(fillMethod);
    BW_FIELD(fillAmount);
    BW_FIELD(fillOrigin);
    BW_FIELD(fillClockwise);
}

}  // namespace bw
