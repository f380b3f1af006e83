#pragma once

#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/slice/sliceable.h"

namespace bw {

class EnemyGroup;
class PlayerAnim;

// On the ninja: the route of enemy groups, walked in order.
class PlayerNavMesh : public Component {
public:
    static inline Ref<PlayerNavMesh> Instance;

    // Groups not yet done, the current one first; after the win it still holds the last group.
    std::vector<Ref<EnemyGroup>> egs;
    Ref<EnemyGroup> eg;
    Ref<Sliceable> egClosestEnemy;
    int initialEgAmmount = 0;
    float initialDistanceToGroup = 1000;
    Ref<NavMeshAgent> nma;

    // `finished` (or none at the start of play) is done: wake the next group, or win the level.
    void IncrementEnemyGroup(EnemyGroup* finished);
    // The first group of the route that is still in the scene.
    EnemyGroup* GetMyEg();
    // The first enemy of the current group in hierarchy order, not the nearest one.
    Sliceable* GetClosestEnemy();
    // The level is over: celebrate and stand still.
    void CleanUp();

protected:
    void awake() override;

private:
    int groupNumber() const;

    Ref<PlayerAnim> playerAnim;
};

}  // namespace bw
