#pragma once

#include <vector>

#include "engine/render/ui_draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/text_layout.h"

namespace bw {

// Lines up the active children of its object one after another, each keeping its own size. The
// row (or column) sits inside the padding at `childAlignment`. Units are canvas units.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0.0f};  // left, bottom, right, top
    float spacing = 0;
    TextAlignment childAlignment = TextAlignment::UpperLeft;

    // Moves `children` (rects in the parent's space, as anchored) into line inside `parent`.
    void arrange(const UiRectF& parent, std::vector<UiRectF>& children, float unitScale) const;

protected:
    explicit LayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0 left to right, 1 top to bottom
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace bw
