#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class PlayerArmour;

// Shows as many armour pieces as the health upgrade bought and takes them off as health falls.
class ArmourManagerPlayer : public Component {
public:
    static inline Ref<ArmourManagerPlayer> Instance;

    std::vector<Ref<PlayerArmour>> allArmour;
    MaterialPtr blackMat;
    int currentArmourIndex = 0;
    int healthPerArmourPeice = 1;
    Ref<AttackController> ac;
    Ref<SceneObject> _player;

    // Wears the first `customDebugIndex` pieces (-1: as many as the health upgrade level).
    void SetUpArmour(int customDebugIndex);
    // After a hit: keep no more pieces than the remaining health pays for.
    void RemoveArmourPeice();
    // The health upgrade went up (or down): new maximum, refill, the new piece flies in.
    void IncrementArmour(bool increment);
    void StartGetNewArmourSequence();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void applySecondTier();
    void recomputeHealthPerPiece();
    Sequence pullSequence(Ref<SceneObject> flying, Ref<SceneObject> target);
};

}  // namespace bw
