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

    // The pieces in index order. Others read them; addPiece adds one.
    std::vector<Ref<PlayerArmourPiece>> allArmour;
    MaterialPtr secondTierMaterial;
    int piecesWorn = 0;
    Ref<AttackController> attackController;
    Ref<SceneObject> player;

    // Takes `piece` into the set, after the pieces of a lower or equal index.
    void addPiece(PlayerArmourPiece& piece);
    // Wears the first `customDebugIndex` pieces (-1: as many as the health upgrade level).
    void setUpArmour(int customDebugIndex);
    // After a hit: keep no more pieces than the remaining health pays for.
    void matchPiecesToHealth();
    // Each piece worn stands for an equal share of the ninja's maximum health; nothing changes
    // while no piece is worn.
    void recomputeHealthPerPiece();
    int healthPerPiece() const { return healthPerPiece_; }
    // The health upgrade went up (or down): new maximum, refill, the new piece flies in.
    void incrementArmour(bool increment);
    void flyInNewPiece();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void applySecondTier();
    Sequence pullSequence(Ref<SceneObject> flying, Ref<SceneObject> target);

    int healthPerPiece_ = 1;  // hit points
};

}  // namespace bw
