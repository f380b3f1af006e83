#pragma once

#include "engine/scene/component_event.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_graphic.h"

namespace bw {

// Clicked when the pointer goes down on it and comes up still over it. While held it tints its
// graphic and scales its rect; greyed out when not interactable.
class Button : public UiSelectable {
public:
    ComponentEvent onClick;  // named handlers from scene data
    Event<> clicked;         // listeners added at run time

    Ref<UiGraphic> targetGraphic;  // empty: the first graphic on this object
    glm::vec4 normalColour{1.0f};
    glm::vec4 pressedColour{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.94f;

    // Runs the handlers as a click would (scene-data ones first), interactable or not.
    void invoke();
    using Component::invoke;

    void pointerDown(const UiPointerEvent& event) override;
    void pointerDrag(const UiPointerEvent& event) override;
    void pointerUp(const UiPointerEvent& event) override;
    void showState() override;

protected:
    void onDisable() override;

private:
    UiGraphic* graphic() const;
    void applyLook(bool usable, bool down);
    bool showPressed_ = false;
};

}  // namespace bw
