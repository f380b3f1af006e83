#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/tween_sequence.h"
#include "game/player/player_state.h"

namespace bw {

class ParticleSystem;

// On the ninja: owns its PlayerState and sets the global time scale for everybody.
class AttackController : public Component {
public:
    // The physics step at normal speed; it scales with the time scale.
    static constexpr float kPhysicsStepAtScaleOne = 0.02f;

    PlayerState MyState = PlayerState::DISABLED;
    Ref<SceneObject> swordHand;
    Ref<SceneObject> sword;
    Ref<SceneObject> rewardExplosion;
    // Killed by ButtonManager.CleanUp before leaving a level.
    TweenSequence timeScalingSeq;

    // Every change of the ninja's state goes through here.
    virtual void UpdatePlayerState(PlayerState newState);
    // Global time scale and a physics step of 0.02 s × scale (0 keeps the last step).
    void SetTimeScale(float time, bool dontChangePrev = false);
    // Tints the reward burst from a sword trail's colour.
    void ChangeRewExplosionColor(const ParticleSystem& trailPs);

protected:
    void awake() override;
    void start() override;
};

}  // namespace bw
