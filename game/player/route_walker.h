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
    static constexpr float kStopDistance = 8;  // units [> 0]

    // Groups not yet done, the current one first; after the win it still holds the last group.
    std::vector<Ref<EnemyGroup>> groupsLeft;
    // The current group and the enemy the ninja walks to. Others read them; the route changes
    // them (makeCurrent, loseTarget).
    Ref<EnemyGroup> enemyGroup;
    Ref<Sliceable> targetEnemy;
    int groupsAtStart = 0;
    float initialDistanceToGroup = 1000;  // units from the ninja to the target [>= 0]
    Ref<NavMeshAgent> navAgent;
    float originalSpeed = 0;         // units per second
    float originalAcceleration = 0;  // units per second squared
    float originalAngularSpeed = 0;  // degrees per second
    // The agent's speed in the last frame the ninja walked (it can be 0). Others read it; the
    // dicing raises it with boostWarpSpeed.
    float lastWalkingSpeed = 0;  // units per second [>= 0]
    float slideTimer = 1;        // seconds until the next slide is allowed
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
    // `group` is current until the route moves on. The target stays; after loseTarget the next
    // frame finds one in `group`.
    void makeCurrent(EnemyGroup& group);
    // The first enemy of the current group in hierarchy order, not the nearest one.
    Sliceable* findTargetEnemy();
    // The enemy the route would walk to in `group`, by the same rule; null when none qualifies.
    Sliceable* targetEnemyOf(const EnemyGroup& group) const;
    // The target is gone; the route looks for the next one.
    void loseTarget();
    // Until the ninja walks again its last speed counts `factor` times, so a warp started now is
    // shorter (the dicing's warp).
    void boostWarpSpeed(float factor);
    // The push-back cooldown counts down in real time and stands still while the game is frozen;
    // nothing in the game reads it yet.
    void startPushCooldown(float seconds);
    float pushCooldownLeft() const { return pushCooldown_; }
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

    float pushCooldown_ = 1;  // seconds of real time
    // The last search for a target found nothing.
    bool targetMissing_ = false;
    Event<>::Token linkStartToken_ = 0;
    Event<>::Token linkEndToken_ = 0;
};

}  // namespace bw
