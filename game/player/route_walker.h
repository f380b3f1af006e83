#pragma once

#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/slice/sliceable.h"

namespace bw {

class AgentLinkMover;
class AttackController;
class PlayerSounds;
class CameraController;
class EnemyGroup;
class PlayerAnim;

// On the ninja: the route of enemy groups, walked in order. Walks the agent to the current
// group's target enemy, stops 8 units in front of it and faces it, and wins the level when no
// group is left.
class RouteWalker : public Component {
public:
    static inline Ref<RouteWalker> instance;

    // The ninja stops this close to the target (NON_STOP groups are passed at this distance).
    static constexpr float kStopDistance = 8;

    // Groups not yet done, the current one first; after the win it still holds the last group.
    std::vector<Ref<EnemyGroup>> groupsLeft;
    Ref<EnemyGroup> enemyGroup;
    Ref<Sliceable> targetEnemy;
    int groupsAtStart = 0;
    float initialDistanceToGroup = 1000;
    Ref<NavMeshAgent> navAgent;
    float originalSpeed = 0;
    float originalAcceleration = 0;
    float originalAngularSpeed = 0;
    // The agent's speed in the last frame the ninja walked (it can be 0).
    float lastWalkingSpeed = 0;
    float slideTimer = 1;
    float pushCooldownTimer = 1;
    LayerMask mask;
    Ref<SceneObject> capturedCallout;
    Ref<AgentLinkMover> agentLinkMover;
    Ref<AttackController> attackController;
    Ref<PlayerAnim> playerAnim;
    Ref<PlayerSounds> playerSounds;
    Ref<CameraController> cameraController;
    int currentGroupIndex = 0;

    // `finished` (or none at the start of play) is done: wake the next group, or win the level.
    // A group that has already left the route changes nothing.
    void advanceRoute(EnemyGroup* finished);
    // The first group of the route that is still in the scene.
    EnemyGroup* currentGroup();
    // The first enemy of the current group in hierarchy order, not the nearest one.
    Sliceable* findTargetEnemy();
    void setAgentActive(bool status);
    // What lies up to 8 units under the ninja, on any layer.
    SceneObject* standingOn();
    // The level is over: celebrate and stand still.
    void cleanUp();
    void showCapturedCallout();
    void getPushBack() {}
    void handleLinkStart();
    void handleLinkEnd();

    void onTriggerEnter(Collider& other) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onRemove() override;

private:
    int groupNumber() const;
    bool routeHolds(const EnemyGroup* group) const;
    float distanceToTarget() const;
    void updateProgressBar();
    void applyFloorSpeed();
    void walkTowardTarget();
    void faceTarget();

    Event<>::Token linkStartToken_ = 0;
    Event<>::Token linkEndToken_ = 0;
};

}  // namespace bw
