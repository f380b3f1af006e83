/*
 * Publishes the level's cutscene manager through a static reference and plays its end cutscene on
 * request; without one, the request does nothing.
 */
#include "game/pets/cutscene_manager.h"

#include "engine/scene/type_builder.h"

namespace bw {

void CutsceneManager::awake() {
    Instance = this;
}

void CutsceneManager::PlayEndCutscene() {
    if (levelEnd) levelEnd->play();
}

BW_REFLECT(CutsceneManager) {
    type.field("levelEnd", &CutsceneManager::levelEnd)
        .operation("PlayEndCutscene", &CutsceneManager::PlayEndCutscene);
}

}  // namespace bw
