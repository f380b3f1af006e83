/*
 * Hides the boss's speech bubble on request by deactivating its object; without a bubble the call
 * does nothing.
 */
#include "game/pets/boss_cutscene_marker.h"

#include "engine/scene/type_builder.h"

namespace bw {

void BossCutsceneMarker::RemoveHelpObj() {
    if (helpCanvasObj) helpCanvasObj->setActive(false);
}

BW_REFLECT(BossCutsceneMarker) {
    type.field("helpCanvasObj", &BossCutsceneMarker::helpCanvasObj)
        .operation("RemoveHelpObj", &BossCutsceneMarker::RemoveHelpObj);
}

}  // namespace bw
