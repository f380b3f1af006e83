/*
 * Turns raw pointer state into press, drag and release calls on one widget. A press picks the
 * widget under the pointer and remembers it; drags and the release then go to that widget wherever
 * the pointer is.
 */
#include "engine/ui/ui_pointer.h"

#include "engine/platform/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"

namespace bw {

UiSelectable* UiPointer::handlerAt(UiSystem& ui, glm::vec2 screenPoint) {
    const std::vector<UiHit> hits = ui.raycastAll(screenPoint);
    if (hits.empty()) return nullptr;
    // Starts from the topmost hit and climbs its parents, so pressing a label reaches the button
    // above it in the hierarchy. A widget that is enabled but not interactable is still returned,
    // and so blocks those behind it.
    for (Transform* t = &hits.front().object->transform(); t; t = t->parent())
        for (UiSelectable* s : t->object().getComponents<UiSelectable>())
            if (s->enabled()) return s;
    return nullptr;
}

UiPointerEvent UiPointer::eventFor(UiSystem& ui, UiSelectable& target, glm::vec2 screenPoint) {
    UiPointerEvent event;
    event.screenPosition = screenPoint;
    // Goes first because its raycast lays the UI out again, and the two lookups below read that
    // layout.
    event.over = handlerAt(ui, screenPoint) == &target;
    event.localPosition = ui.screenToLocal(target.object(), screenPoint);
    event.localRect = ui.localRect(target.object()).value_or(UiRectF{});
    return event;
}

void UiPointer::release() {
    if (UiSelectable* s = pressed_.get()) s->pressed_ = false;
    pressed_.reset();
}

void UiPointer::update(const Input& input, UiSystem& ui) {
    UiSelectable* held = pressed_.get();
    // A widget disabled or deactivated while held is let go without hearing a release.
    if (held && !held->isActiveAndEnabled()) release();
    const glm::vec2 at = input.pointerPosition();

    if (input.pointerDown()) {
        release();
        UiSelectable* target = handlerAt(ui, at);
        if (target && target->isInteractable()) {
            pressed_ = target;
            target->pressed_ = true;
            target->pointerDown(eventFor(ui, *target, at));
        }
    } else if (input.pointerHeld()) {
        if (UiSelectable* s = pressed_.get()) s->pointerDrag(eventFor(ui, *s, at));
    }
    // Not an else branch, so a press and release within one frame both arrive.
    if (input.pointerUp()) {
        if (UiSelectable* s = pressed_.get()) {
            const UiPointerEvent event = eventFor(ui, *s, at);
            // Cleared before the callback, so the handler already sees the widget as not pressed.
            release();
            s->pointerUp(event);
        }
    }
}

}  // namespace bw
