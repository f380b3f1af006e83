/*
 * Places child rects one after another along one axis and aligns them on the other. The same code
 * serves rows and columns by indexing vectors with the axis, and it changes positions but not
 * sizes.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/type_builder.h"

namespace bw {

void LayoutGroup::arrange(const UiRectF& parent, std::vector<UiRectF>& children,
                          float unitScale) const {
    // Also protects the gap count below, where an unsigned size of zero minus one would wrap
    // around.
    if (children.empty()) return;
    const UiRectF inner{parent.min + glm::vec2(padding.x, padding.y) * unitScale,
                        parent.max - glm::vec2(padding.z, padding.w) * unitScale};
    const int along = axis_, across = 1 - axis_;
    float total = spacing * unitScale * float(children.size() - 1);
    for (const UiRectF& c : children) total += c.size()[along];

    const glm::vec2 align = alignmentFraction(childAlignment);
    // Negative when the children overflow; they then spill out according to the alignment.
    const float free = inner.size()[along] - total;
    // Rows start at the left; columns start at the top and go down.
    float pen = along == 0 ? inner.min.x + free * align.x : inner.max.y - free * (1 - align.y);
    for (UiRectF& c : children) {
        // Read before min changes, since the size depends on both corners.
        const glm::vec2 size = c.size();
        const float length = size[along];
        c.min[along] = along == 0 ? pen : pen - length;
        c.min[across] = inner.min[across] + (inner.size()[across] - size[across]) * align[across];
        c.max = c.min + size;
        pen += (along == 0 ? 1.0f : -1.0f) * (length + spacing * unitScale);
    }
}

BW_REFLECT(LayoutGroup) {
    BW_FIELD(padding);
    BW_FIELD(spacing);
    BW_FIELD(childAlignment);
}

BW_REFLECT(HorizontalLayoutGroup) {
    type.base<LayoutGroup>();
}

BW_REFLECT(VerticalLayoutGroup) {
    type.base<LayoutGroup>();
}

}  // namespace bw
