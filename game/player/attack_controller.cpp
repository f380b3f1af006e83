#include "game/player/attack_controller.h"

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

constexpr float kRewardExplosionAlpha = 0.4f;

}  // namespace

void AttackController::awake() {
    engine().time().setTimeScale(1);
    engine().time().setFixedDeltaTime(kPhysicsStepAtScaleOne);
    swordHand = object().world().findWithTag("RightHand");
}

void AttackController::start() {
    timeScalingSeq = engine().tweens().sequence();
    write(keys::currentStreak, 0);
}

void AttackController::UpdatePlayerState(PlayerState newState) {
    MyState = newState;
}

void AttackController::SetTimeScale(float time, bool /*dontChangePrev*/) {
    engine().time().setTimeScale(time);
    if (time > 0) engine().time().setFixedDeltaTime(time * kPhysicsStepAtScaleOne);
}

void AttackController::ChangeRewExplosionColor(const ParticleSystem& trailPs) {
    if (!rewardExplosion) return;
    auto* burst = rewardExplosion->getComponentInChildren<ParticleSystem>(true);
    if (!burst) return;
    glm::vec4 trailColor = trailPs.colorOverLifetime.evaluate(0);
    trailColor.a = kRewardExplosionAlpha;
    burst->startColorMode = ParticleColorMode::RandomBetweenTwo;
    burst->startColor = trailColor;
    burst->startColor2 = glm::vec4(1, 1, 1, kRewardExplosionAlpha);
}

BW_REFLECT(AttackController) {
    type.field("MyState", &AttackController::MyState)
        .field("sword", &AttackController::sword)
        .field("rewardExplosion", &AttackController::rewardExplosion);
}

}  // namespace bw
