#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"

namespace bw {

class Input;
class UiSystem;

// Hands the primary pointer to widgets: a press goes to the selectable under it, which then hears
// the drag and the release (with whether the pointer is still over it).
class UiPointer {
public:
    void update(const Input& input, UiSystem& ui);
    UiSelectable* pressed() const { return pressed_.get(); }

private:
    static UiSelectable* handlerAt(UiSystem& ui, glm::vec2 screenPoint);
    static UiPointerEvent eventFor(UiSystem& ui, UiSelectable& target, glm::vec2 screenPoint);
    void release();

    Ref<UiSelectable> pressed_;
};

}  // namespace bw
