#pragma once

#include <optional>

#include "engine/render/ui_draw_list.h"
#include "engine/scene/component.h"

namespace bw {

// A press of the primary pointer as a UI widget hears it.
struct UiPointerEvent {
    glm::vec2 screenPosition{0.0f};
    // The point in the widget's own rect space, and that rect (when the widget was laid out).
    std::optional<glm::vec2> localPosition;
    UiRectF localRect;
    // The pointer is over the widget (the topmost element under it belongs to the widget).
    bool over = false;
};

// A widget that takes the pointer: the topmost raycast target under a press hands it to the first
// selectable on its object or its parents. Only an interactable one (its own flag and every canvas
// group above it) reacts.
class UiSelectable : public Component {
public:
    bool interactable = true;

    bool isInteractable() const;
    bool pressed() const { return pressed_; }

    virtual void pointerDown(const UiPointerEvent& /*event*/) {}
    virtual void pointerDrag(const UiPointerEvent& /*event*/) {}
    virtual void pointerUp(const UiPointerEvent& /*event*/) {}
    // Called by the UI pass before drawing, to show the current state.
    virtual void showState() {}

private:
    friend class UiPointer;
    bool pressed_ = false;
};

}  // namespace bw
