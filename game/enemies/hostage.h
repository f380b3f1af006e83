#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Animator;
class EnemyGroup;

// A captive standing among a group's enemies: the player must not cut it, the enemies must not
// reach it.
class Hostage : public Component {
public:
    Ref<Animator> pulse;
    Ref<EnemyGroup> enemyGroup;
    // The "help" bubble.
    Ref<SceneObject> helpBox;
    bool hasDied = false;

    // Once: costs the ninja its starting health. `destroyAnim` when it was cut.
    void die(bool destroyAnim);
    // Freed: happy, and no longer hittable.
    void playHappy();

protected:
    void awake() override;
};

}  // namespace bw
