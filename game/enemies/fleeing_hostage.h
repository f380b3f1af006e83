#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Animator;
class AttackController;

// A captive that runs off once its group's armour is nearly gone.
class FleeingHostage : public Component {
public:
    bool killed = false;
    bool ranAway = false;
    bool runLeft = false;
    bool dontRunAway = false;
    Ref<Animator> pulse;
    Ref<SceneObject> helpBox;
    Ref<AttackController> attackController;

    // Once: costs the ninja its starting health.
    void kill();
    // Freed: runs 6 units aside (or dances on the spot) and can no longer be hit.
    void runAway();

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
