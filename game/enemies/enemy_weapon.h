#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// An enemy's weapon, dropped to the floor when its owner is cut.
class EnemyWeapon : public Component {
public:
    Ref<SceneObject> groupObject;

    // Detaches the weapon as a falling body that stays in the group.
    void dropToFloor();
    bool isDropped() const { return dropped_; }

protected:
    void start() override;

private:
    bool dropped_ = false;
};

}  // namespace bw
