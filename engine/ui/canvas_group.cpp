/*
 * Registers the group's opacity and input switches with the reflection system.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(CanvasGroup) {
    BW_FIELD(alpha);
    BW_FIELD(interactable);
    BW_FIELD(blocksRaycasts);
}

}  // namespace bw
