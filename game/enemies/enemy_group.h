#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/ref.h"

namespace bw {

enum class EnemyGroupBehaviour : int {
    Chaser = 0,
    Idle = 1,
    Projectile = 2,
    Stationary = 3,
    Flying = 4,
    NonStop = 5
};

class Ghost;
class EnemyController;

// One stop of the ninja's route: the enemies under this object.
class EnemyGroup : public Component {
public:
    int index = 0;  // route order
    EnemyGroupBehaviour behaviour = EnemyGroupBehaviour::Chaser;
    bool isNext = false;
    bool isBoss = false;
    // Its enemies never walk.
    bool enemiesStandStill = false;
    // The enemies stay hidden until the group becomes current.
    bool jumpScare = false;
    // Replaces its chasers' and a NON_STOP group's projectiles' speed; -1 keeps theirs.
    float customMoveSpeed = -1;  // metres per second [>= 0, or -1]
    // Projectiles still to be cut.
    int projectilesLeft = 0;
    std::vector<Ref<EnemyController>> enemies;
    std::vector<Ref<Ghost>> ghosts;

    // Shows or hides every direct child; shown ones appear with the "surpriseAppear" effect.
    void showEnemies(bool status);
    // The route makes the group its target (true) or leaves it: wakes enemies, ghosts and loose
    // projectiles.
    void setNext(bool state);
    // `counter` projectiles were cut; a NON_STOP group is passed once none are left.
    void onProjectilesCut(int counter);
    // Trap dicing hit the group: the ninja's slicing window here is shorter.
    void markTrapDiced() { trapDiced_ = true; }
    bool wasTrapDiced() const { return trapDiced_; }

protected:
    void awake() override;
    void start() override;

private:
    bool trapDiced_ = false;
};

}  // namespace bw

BW_ENUM_NAMES(bw::EnemyGroupBehaviour, {bw::EnemyGroupBehaviour::Chaser, "CHASER"},
              {bw::EnemyGroupBehaviour::Idle, "IDLE"},
              {bw::EnemyGroupBehaviour::Projectile, "PROJECTILE"},
              {bw::EnemyGroupBehaviour::Stationary, "STATIONARY"},
              {bw::EnemyGroupBehaviour::Flying, "FLYING"},
              {bw::EnemyGroupBehaviour::NonStop, "NON_STOP"});
