/*
 * Turns presses into clicks and shows the button's state as a tint and a scale. The pointer
 * handlers keep showPressed_ in step with whether the pointer is over the widget, and showState()
 * combines that flag with the base class's state to pick a look.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/ui_rect.h"

namespace bw {

void Button::invoke() {
    onClick.invoke();
    clicked();
}

void Button::pointerDown(const UiPointerEvent& event) {
    showPressed_ = event.over;
}

void Button::pointerDrag(const UiPointerEvent& event) {
    showPressed_ = event.over;
}

void Button::pointerUp(const UiPointerEvent& event) {
    showPressed_ = false;
    // Interactability is tested at release, so a button switched off during a press does not
    // click.
    if (event.over && isInteractable()) invoke();
}

UiGraphic* Button::graphic() const {
    return targetGraphic ? targetGraphic.get() : object().getComponent<UiGraphic>();
}

void Button::showState() {
    const bool usable = isInteractable();
    // Dragging off a held button ends the pressed look, and dragging back restores it.
    applyLook(usable, usable && pressed() && showPressed_);
}

void Button::applyLook(bool usable, bool down) {
    if (UiGraphic* g = graphic())
        g->stateTint = !usable ? disabledColour : down ? pressedColour : normalColour;
    if (auto* rect = object().getComponent<UiRect>())
        rect->widgetScale = down ? pressedScale : 1.0f;
}

// A switched-off button stops steering its graphic and shows it plainly.
void Button::onDisable() {
    showPressed_ = false;
    applyLook(true, false);
}

BW_REFLECT(Button) {
    type.base<UiSelectable>();
    BW_FIELD(onClick);
    BW_FIELD(targetGraphic);
    BW_FIELD(normalColour);
    BW_FIELD(pressedColour);
    BW_FIELD(disabledColour);
    BW_FIELD(pressedScale);
    // The cast picks this overload, because the class also brings in Component::invoke.
    type.operation("Invoke", static_cast<void (Button::*)()>(&Button::invoke));
}

}  // namespace bw
