/*
 * Resolves anchors, pivot and size delta to a rectangle inside a parent, and bounds the place the
 * last UI pass gave it.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/scene/type_builder.h"

namespace bw {

void UiRect::stretch(const glm::vec4& insets) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // The delta shrinks the full span and the position makes up for the pivot. Insets of 10 left
    // and 30 right with pivot 0.5 give -40 and 10 - 20 = -10, so in a parent 100 wide the rect
    // runs from 10 to 70.
    sizeDelta = {-(insets.x + insets.z), -(insets.y + insets.w)};
    anchoredPosition = {insets.x - pivot.x * (insets.x + insets.z),
                        insets.y - pivot.y * (insets.y + insets.w)};
}

UiRectF UiRect::placeIn(const UiRectF& parent, float unitScale) const {
    const glm::vec2 parentSize = parent.size();
    const glm::vec2 anchorLow = parent.min + anchorMin * parentSize;
    const glm::vec2 anchorHigh = parent.min + anchorMax * parentSize;
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta * unitScale;
    const glm::vec2 pivotPoint =
        glm::mix(anchorLow, anchorHigh, pivot) + anchoredPosition * unitScale;
    UiRectF r;
    r.min = pivotPoint - size * pivot;
    r.max = r.min + size;
    return r;
}

UiRectF UiRect::screenBounds() const {
    const UiRectF& r = placement_.rect;
    // Starts inside out so the first corner sets both ends; a turned rect can have its extremes at
    // any corner.
    UiRectF bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (glm::vec2 corner :
         {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)}) {
        const glm::vec2 p = glm::vec2(placement_.toCanvas * glm::vec3(corner, 1));
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

BW_REFLECT(UiRect) {
    BW_FIELD(anchorMin);
    BW_FIELD(anchorMax);
    BW_FIELD(pivot);
    BW_FIELD(anchoredPosition);
    BW_FIELD(sizeDelta);
    BW_FIELD(coversWholeScreen);
}

}  // namespace bw
