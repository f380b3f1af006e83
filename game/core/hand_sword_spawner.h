#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

namespace bw {

class AttackController;

// An older sword spawner kept in the level scenes.
class HandSwordSpawner : public Component {
public:
    Ref<AttackController> attackController;

    // Replaces the sword in the ninja's hand with a copy of `swordToSpawn` (`init`), or places the
    // copy 60 units in front of the ninja. Null when it cannot be spawned.
    SceneObject* replaceSword(const TemplateRef& swordToSpawn, bool init);
    // Ties the sword's trail to the damage level and tints the reward burst from it.
    void setUpTrail(SceneObject& swordObj);

protected:
    void awake() override;
};

}  // namespace bw
