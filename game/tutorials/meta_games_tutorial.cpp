/*
 * Registers the component with reflection, with no fields or operations.
 */
#include "game/tutorials/meta_games_tutorial.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(MetaGamesTutorial) {}

}  // namespace bw
