#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"
#include "engine/time/tween_sequence.h"
#include "game/enemies/enemy_state.h"

namespace bw {

class Animator;
class AttackController;
class EnemyGroup;
class NavMeshAgent;

// One enemy: wakes with its group, chases or stands, throws rocks, and swings once when the ninja
// (or the group's hostage) comes close.
class EnemyController : public Component {
public:
    EnemyState currentState = EnemyState::Disabled;
    Ref<EnemyGroup> group;
    bool isActive = false;
    bool jumper = false;
    bool thrower = false;
    bool startedSwinging = false;
    bool hostageSwing = false;
    bool notAllowedToMove = false;
    float originalSpeed = 0;          // metres per second, the agent's at start
    float originalBaseOffset = 0;     // metres, the agent's at start
    float swingDamageMultiplier = 1;  // factor on a swing's damage [> 0]; 0.1 in a boss group
    std::string walk = "ENEMY_WALK";
    bool throwImmediately = false;
    bool doNotThrowProjectile = false;
    TemplateRef projectileToThrow{"rockToThrow"};
    TweenSequence hopSequence;

    void updateEnemyState(EnemyState newState);
    // One swing's damage: from the level counter, capped at a fifth of the ninja's maximum health.
    int swingDamage() const;
    // Animation events.
    void swingEnded();
    void throwBomb();
    void startChasing();
    void castFinished() {}
    // The group became next: start throwing rocks, when this enemy throws.
    void onGroupBecameNext();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void chase();
    void startSwing();
    void stopAgent();
    void startHopping();
    Sequence throwLoop();
    glm::vec3 throwPoint() const;
    SceneObject* ninja() const;

    Ref<AttackController> attackController;
    Ref<NavMeshAgent> agent_;
    Ref<Animator> anim_;
};

}  // namespace bw
