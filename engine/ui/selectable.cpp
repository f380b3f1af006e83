/*
 * Decides whether a widget may react to input.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/canvas_group.h"

namespace bw {

bool UiSelectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at the widget's own object, so a group there counts too. One enabled group that
    // refuses interaction blocks the widget, whatever groups above it say.
    for (Transform* t = &transform(); t; t = t->parent())
        for (CanvasGroup* group : t->object().getComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

BW_REFLECT(UiSelectable) {
    BW_FIELD(interactable);
}

}  // namespace bw
