/*
 * Supplies the default reaction to a cut, a debug log line, and registers onSliced as an
 * operation.
 */
#include "game/enemies/interactable.h"

#include "engine/platform/base/log.h"
#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(Interactable) {
    BW_OPERATION(onSliced);
}

void Interactable::onSliced() {
    Log::debug("Interactible SLiced called");
}

}  // namespace bw
