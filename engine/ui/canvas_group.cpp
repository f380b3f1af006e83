/*
 * Registers the group's fields for reflection; the fading and gating are not done here.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(CanvasGroup) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace bw
