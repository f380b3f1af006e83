#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// Slides an object into place once the walking ninja comes near.
class SlideIntoPlace : public Component {
public:
    Ref<SceneObject> objectToMove;
    Ref<SceneObject> targetPlace;
    float timeToAppear = 0.5f;  // seconds of real time [>= 0]
    float delay = 0;            // seconds of real time before the slide [>= 0]
    bool hasAppeared = false;

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
