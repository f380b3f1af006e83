#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/ref.h"

namespace bw {

enum class EnemyGroupStates : int {
    CHASER = 0,
    IDLE = 1,
    PROJECTILE = 2,
    STATIONARY = 3,
    FLYING = 4,
    NON_STOP = 5
};

class Bullet;
class EnemyController;

// One stop of the ninja's route: the enemies under this object.
class EnemyGroup : public Component {
public:
    int index = 0;  // route order
    EnemyGroupStates egState = EnemyGroupStates::CHASER;
    bool imNext = false;
    bool isBoss = false;
    // Its enemies never walk.
    bool pingPong = false;
    // The enemies stay hidden until the group becomes current.
    bool jumpScare = false;
    float customMoveSpeed = -1;
    // Trap dicing hit it: the ninja's slicing window here is shorter.
    bool explosionAffected = false;
    // Projectiles still to be cut.
    int numOfProjectiles = 0;
    std::vector<Ref<EnemyController>> ecs;
    std::vector<Ref<Bullet>> bullets;

    // Shows or hides every direct child; shown ones appear with the "surpriseAppear" effect.
    void EnableAllEnemies(bool status);
    // The route makes the group its target (true) or leaves it: wakes enemies, ghosts and loose
    // projectiles.
    void ConfigureImNext(bool state);
    // `counter` projectiles were cut; a NON_STOP group is passed once none are left.
    void CheckIfProjectilesDead(int counter);

protected:
    void awake() override;
    void start() override;
};

}  // namespace bw

BW_ENUM_NAMES(bw::EnemyGroupStates, {bw::EnemyGroupStates::CHASER, "CHASER"},
              {bw::EnemyGroupStates::IDLE, "IDLE"},
              {bw::EnemyGroupStates::PROJECTILE, "PROJECTILE"},
              {bw::EnemyGroupStates::STATIONARY, "STATIONARY"},
              {bw::EnemyGroupStates::FLYING, "FLYING"},
              {bw::EnemyGroupStates::NON_STOP, "NON_STOP"});
