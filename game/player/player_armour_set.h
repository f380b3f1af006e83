#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class PlayerArmourPiece;

// Shows as many armour pieces as the health upgrade bought and takes them off as health falls.
class PlayerArmourSet : public Component {
public:
    static inline Ref<PlayerArmourSet> instance;

    std::vector<Ref<PlayerArmourPiece>> allArmour;
    MaterialPtr secondTierMaterial;
    int piecesWorn = 0;
    int healthPerPiece = 1;
    Ref<AttackController> attackController;
    Ref<SceneObject> player;

    // Wears the first `customDebugIndex` pieces (-1: as many as the health upgrade level).
    void setUpArmour(int customDebugIndex);
    // After a hit: keep no more pieces than the remaining health pays for.
    void matchPiecesToHealth();
    // The health upgrade went up (or down): new maximum, refill, the new piece flies in.
    void incrementArmour(bool increment);
    void flyInNewPiece();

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
