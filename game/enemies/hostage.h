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
    // Freed once: happy, and no longer hittable. A later call (another armour of the group
    // breaking) pays nothing more.
    void playHappy();
    bool isFreed() const { return freed_; }

protected:
    void awake() override;

private:
    bool freed_ = false;
};

}  // namespace bw
