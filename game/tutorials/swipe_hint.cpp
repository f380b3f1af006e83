/*
 * Removes the whole object the hint sits on, and exposes that as an operation.
 */
#include "game/tutorials/swipe_hint.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

void SwipeHint::dismiss() {
    object().world().remove(&object());
}

BW_REFLECT(SwipeHint) {
    BW_OPERATION(dismiss);
}

}  // namespace bw
