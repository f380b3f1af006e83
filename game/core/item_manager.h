#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

namespace bw {

class AttackController;

// An older sword spawner kept in the level scenes.
class ItemManager : public Component {
public:
    Ref<AttackController> ac;
    Ref<SceneObject> chainsawObj;

    // Replaces the sword in the ninja's hand with a copy of `swordToSpawn` (`init`), or places the
    // copy 60 units in front of the ninja. Null when it cannot be spawned.
    SceneObject* ChangeEnabledSword(const TemplateRef& swordToSpawn, bool init);
    // Ties the sword's trail to the damage level and tints the reward burst from it.
    void SetUpParticleSystemTrail(SceneObject& swordObj);
    // Always gives nothing.
    SceneObject* UpgradeDamage();

protected:
    void awake() override;
};

}  // namespace bw
