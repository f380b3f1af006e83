/*
 * Switches off the boss's speech bubble, from code or as a reflected operation; without a bubble
 * it does nothing.
 */
#include "game/cutscenes/boss_cutscene_marker.h"

#include "engine/scene/type_builder.h"

namespace bw {

void BossCutsceneMarker::hideSpeechBubble() {
    if (speechBubble) speechBubble->setActive(false);
}

BW_REFLECT(BossCutsceneMarker) {
    BW_FIELD(speechBubble);
    BW_OPERATION(hideSpeechBubble);
}

}  // namespace bw
