/*
 * Brings a captive to one of two ends, kill() or runAway(), each of which stops the tweens on its
 * transform, hides the help box and shows a banner. A killed captive can no longer run, but one
 * that ran can still be killed. The run is a chain of tweens whose last step turns the captive to
 * the ninja, and update() removes the component once the ninja walks again.
 */
#include "game/enemies/fleeing_hostage.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/tween_manager.h"
#include "game/core/layers.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/ui/level_banners.h"

namespace bw {

namespace {

constexpr float kRunDistance = 6;  // metres
constexpr float kTurnSeconds = 0.1f;
constexpr float kRunSeconds = 1;
constexpr float kFaceNinjaSeconds = 0.3f;

// Takes a pointer to the banner's method, so the banner is made only after the instance has been
// checked.
void showcase(Sequence (LevelBanners::*banner)()) {
    if (LevelBanners::instance)
        LevelBanners::instance->startSequence((LevelBanners::instance.get()->*banner)());
}

// Heading in degrees about the vertical, 0 along +z, with height ignored. From (0, 0, 0) to (6, 0,
// 0) it is atan2(6, 0) = 90.
float headingTo(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace

void FleeingHostage::awake() {
    pulse = object().getComponentInChildren<Animator>();
    attackController = object().world().findComponent<AttackController>();
}

void FleeingHostage::kill() {
    if (killed) return;
    killed = true;
    if (PlayerHealth::instance)
        PlayerHealth::instance->takeDamage(PlayerHealth::instance->maxHealth);
    // Stops a run that is under way, so the dead captive does not go on sliding aside.
    engine().tweens().killTarget(&transform());
    if (helpBox) helpBox->setActive(false);
    showcase(&LevelBanners::showHostageDied);
    if (pulse) object().world().remove(pulse.get());
}

void FleeingHostage::runAway() {
    if (killed || ranAway) return;
    engine().tweens().killTarget(&transform());
    if (helpBox) helpBox->setActive(false);
    // The loop visits direct children only; the captive's own object keeps its layer.
    for (Transform* child : transform().children()) child->object().setLayer(layers::kUnhittable);
    ranAway = true;
    showcase(&LevelBanners::showHostageSaved);
    if (dontRunAway) {
        if (pulse) pulse->setTrigger("dance");
        return;
    }
    // With runLeft the captive goes along its own right() axis, otherwise against it. Starting at
    // x = 0 with right() = (1, 0, 0), it ends at x = 6 or x = -6.
    const float side = runLeft ? 1.0f : -1.0f;
    const glm::vec3 start = transform().position();
    const glm::vec3 end = start + transform().right() * (side * kRunDistance);
    tweenRotate(transform(), {0, headingTo(start, end), 0}, kTurnSeconds).setUnscaled();
    if (pulse) pulse->setTrigger("runAway");
    Ref<FleeingHostage> self = this;
    tweenMove(transform(), end, kRunSeconds).setUnscaled().onComplete([self] {
        if (!self) return;
        if (self->pulse) self->pulse->setTrigger("dance");
        if (!self->attackController) return;
        const float heading =
            headingTo(self->transform().position(), self->attackController->transform().position());
        // Only the heading is kept: it stands upright whatever the run left it at.
        tweenRotate(self->transform(), {0, heading, 0}, kFaceNinjaSeconds).setUnscaled();
    });
}

void FleeingHostage::update() {
    if (!ranAway || killed || !attackController || attackController->state != PlayerState::Walking)
        return;
    // The ninja may walk on before the run is over; the run's callback then finds no component, so
    // the dance is triggered here.
    if (pulse) pulse->setTrigger("dance");
    object().world().remove(this);
}

BW_REFLECT(FleeingHostage) {
    BW_FIELD(runLeft);
    BW_FIELD(dontRunAway);
    BW_FIELD(helpBox);
}

}  // namespace bw
