/*
 * Registers the tutorial's type and exposes its blocking flag by name.
 */
#include "game/tutorials/tutorial_one.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(TutorialOne) {
    type.field("blockingWithTimeScale", &TutorialOne::blockingWithTimeScale);
}

}  // namespace bw
