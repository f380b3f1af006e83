#pragma once

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"

namespace bw {

enum class EnemyGroupStates : int {
    CHASER = 0,
    IDLE = 1,
    PROJECTILE = 2,
    STATIONARY = 3,
    FLYING = 4,
    NON_STOP = 5
};

// One stop of the ninja's route: the enemies under this object.
class EnemyGroup : public Component {
public:
    int index = 0;  // route order
    EnemyGroupStates egState = EnemyGroupStates::CHASER;
    bool pingPong = false;
    // The enemies stay hidden until the group becomes current.
    bool jumpScare = false;
    bool isBoss = false;
    bool imNext = false;

    // Shows or hides every direct child; shown ones appear with the "surpriseAppear" effect.
    void EnableAllEnemies(bool status);
    // Marks the group as the next one on the route, or no longer.
    void ConfigureImNext(bool state);

protected:
    void start() override;
};

}  // namespace bw

BW_ENUM_NAMES(bw::EnemyGroupStates, {bw::EnemyGroupStates::CHASER, "CHASER"},
              {bw::EnemyGroupStates::IDLE, "IDLE"},
              {bw::EnemyGroupStates::PROJECTILE, "PROJECTILE"},
              {bw::EnemyGroupStates::STATIONARY, "STATIONARY"},
              {bw::EnemyGroupStates::FLYING, "FLYING"},
              {bw::EnemyGroupStates::NON_STOP, "NON_STOP"});
