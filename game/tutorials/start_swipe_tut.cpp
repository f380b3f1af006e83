/*
 * Lets the hint remove its own object from the world and exposes that as a named operation.
 */
#include "game/tutorials/start_swipe_tut.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

void StartSwipeTut::SelfDestruct() {
    object().world().remove(&object());
}

BW_REFLECT(StartSwipeTut) {
    type.operation("SelfDestruct", &StartSwipeTut::SelfDestruct);
}

}  // namespace bw
