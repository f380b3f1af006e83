#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class Animator;

// The ninja's animation driver: turns requested state names into the controller's triggers,
// parameters and states.
class PlayerAnim : public Component {
public:
    Ref<Animator> anim;
    // The last requested state name.
    std::string AnimState;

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

    // Ignored for good once the ninja has died or celebrates.
    void UpdateAnimState(const std::string& newState);

protected:
    void awake() override;
};

}  // namespace bw
