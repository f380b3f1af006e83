/*
 * Registers an empty component type, without fields or operations of its own.
 */
#include "game/tutorials/initial_unlock_clicker_main_tut.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(InitialUnlockClickerMainTut) {}

}  // namespace bw
