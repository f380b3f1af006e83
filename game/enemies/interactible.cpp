/*
 * Registers the cut reaction by name and gives it a default that only logs the call.
 */
#include "game/enemies/interactible.h"

#include "engine/platform/base/log.h"
#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(Interactible) {
    type.operation("InteractivleSliced", &Interactible::InteractivleSliced);
}

void Interactible::InteractivleSliced() {
    Log::info("Interactible SLiced called");
}

}  // namespace bw
