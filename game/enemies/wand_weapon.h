#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "game/enemies/enemy_weapon.h"

namespace bw {

class AttackController;
class EnemyGroup;
class LineRenderer;

// An enemy's wand: while its group is the route's current one it holds a beam on the ninja and
// burns it, first after 2.4 s of beam and then every 3.4 s, harder on later levels. Dropped, it
// stops for good.
class WandWeapon : public EnemyWeapon {
public:
    static constexpr float kFirstBurnSeconds = 2.4f;  // game time with the beam on [> 0]
    static constexpr float kBurnEverySeconds = 3.4f;  // game time with the beam on [> 0]

    Ref<SceneObject> shootPoint;
    Ref<LineRenderer> beam;

    // The hit points one burn costs: "FirebaseLvlCounter" / 2 + 2.
    static int burnDamage();

protected:
    void start() override;
    void onRemove() override;

private:
    Sequence burnLoop();
    bool aimsAtNinja() const;
    void showBeam(bool shown);

    Ref<EnemyGroup> group_;
    Ref<AttackController> attackController_;
};

}  // namespace bw
