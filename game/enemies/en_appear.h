#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// Slides an object into place once the walking ninja comes near.
class EnAppear : public Component {
public:
    Ref<SceneObject> objToMove;
    Ref<SceneObject> targPos;
    float timeToAppear = 0.5f;
    float delay = 0;
    bool isAppeared = false;

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
