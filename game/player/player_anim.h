#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace bw {

class Animator;
class AttackController;
class PlayerHealth;

// The ninja's animation driver: turns requested state names into the controller's triggers,
// parameters and states.
class PlayerAnim : public Component {
public:
    Ref<Animator> pulse;
    Ref<PlayerHealth> playerHealth;
    Ref<AttackController> attackController;
    // The last requested state name.
    std::string requestedState;

    const std::string warp = "OFFICIAL_WARP";
    const std::string death = "death";
    const std::string slash = "SLASH";
    const std::string idle = "IDLE";
    const std::string hurt = "hurt";
    const std::string celebration = "CELEB";
    const std::string walk = "WALK";
    const std::string streakExplosion = "STREAK";
    const std::string showcasePreLevel = "IDLE_NONSTATIC";
    const std::string throwSword = "upgradeDmg";
    const std::string jump = "jump";
    const std::string slide = "SLIDE";
    const std::string landed = "landed";

    // Kept for the scene data; the driver does not read them.
    float extraMultiplier = 5;
    float xSword = 0, ySword = 0, targetX = 0, targetY = 0, xMoveSpeed = 0, yMoveSpeed = 0;
    bool isSlicing = false;

    // Ignored for good once the ninja has died or celebrates.
    void updateAnimState(const std::string& newState);
    // Steps the walk blend 0.03 toward `num` per call while playing; at rest otherwise.
    void setWalking(float num);
    // Points the sword along a stroke's screen direction.
    void moveSwordToPos(const glm::vec3& dirVector);

protected:
    void awake() override;
    void lateUpdate() override;
};

}  // namespace bw
