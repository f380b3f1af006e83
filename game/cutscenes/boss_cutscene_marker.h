#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// Dresses the boss of the level-start cutscene; its speech bubble goes when the story moves on.
class BossCutsceneMarker : public Component {
public:
    // A speech bubble with a text; may be absent.
    Ref<SceneObject> speechBubble;

    void hideSpeechBubble();
};

}  // namespace bw
