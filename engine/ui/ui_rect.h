#pragma once

#include <glm/glm.hpp>

#include "engine/render/ui_draw_list.h"
#include "engine/scene/component.h"

namespace bw {

class Canvas;

// Where a UI object ended up in the last UI pass.
struct UiPlacement {
    UiRectF rect;           // in the object's own space (pixels on screen canvases)
    glm::mat3 toCanvas{1};  // own space to the canvas plane (screen pixels on screen canvases)
    const Canvas* canvas = nullptr;
    bool placed = false;
};

// Anchored layout of a UI object inside its parent's rect, in canvas units. Anchors and pivot are
// fractions of the parent's rect (0,0 bottom left); the anchored position moves the pivot from its
// anchor point; the size delta is added to the span between the anchors. The transform's local
// scale and rotation about z turn the drawn result around the pivot.
class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    // Laid out in the whole screen instead of its parent: a backdrop that reaches under the notch
    // and the bars the safe area leaves out.
    bool coversWholeScreen = false;

    // Stretches to the parent's rect, inset by `insets` (left, bottom, right, top).
    void stretch(const glm::vec4& insets = glm::vec4(0.0f));

    // Feedback scale owned by a widget on this object (a pressed button), on top of the
    // transform's.
    float widgetScale = 1;

    // The rect inside `parent` (same space), with canvas units worth `unitScale`.
    UiRectF placeIn(const UiRectF& parent, float unitScale) const;

    // From the last UI pass; `placed` is false until the object has been laid out.
    const UiPlacement& placement() const { return placement_; }
    // Axis-aligned bounds of the drawn rect on the canvas plane: screen pixels on screen canvases.
    UiRectF screenBounds() const;

private:
    friend class UiTree;
    UiPlacement placement_;
};

}  // namespace bw
