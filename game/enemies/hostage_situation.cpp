/*
 * Handles a captive that is either killed or set free to run aside. RunAway hides the help box,
 * shows the banner and starts the run, whose completion turns the captive to the ninja. update()
 * then waits for the ninja to walk again and removes the component. iAmDead and ranAway keep each
 * outcome from happening twice.
 */
#include "game/enemies/hostage_situation.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/tween_manager.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/ui/clarity_showcases_ui.h"

namespace bw {

namespace {

constexpr float kRunDistance = 6;
constexpr float kTurnSeconds = 0.1f;
constexpr float kRunSeconds = 1;
constexpr float kFaceNinjaSeconds = 0.3f;

// Takes a pointer to the banner method, so the null check on Instance is written once.
void showcase(Sequence (ClarityShowcasesUI::*banner)()) {
    if (ClarityShowcasesUI::Instance)
        ClarityShowcasesUI::Instance->startSequence(
            (ClarityShowcasesUI::Instance.get()->*banner)());
}

// Yaw in degrees measured from +z towards +x: a target straight along +z gives 0, one along +x
// gives 90. Height is ignored.
float headingTo(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace

void HostageSituation::awake() {
    anim = object().getComponentInChildren<Animator>();
    ac = object().world().findComponent<AttackController>();
}

void HostageSituation::KillMe() {
    if (iAmDead) return;
    iAmDead = true;
    if (PlayerHealth::Instance)
        PlayerHealth::Instance->TakeDamage(PlayerHealth::Instance->initialHealth, false);
    // Stops a run in progress, so its completion callback does not start the dance.
    engine().tweens().killTarget(&transform());
    if (helpBoxObj) helpBoxObj->setActive(false);
    showcase(&ClarityShowcasesUI::HostageKilled);
    if (anim) object().world().remove(anim.get());
}

void HostageSituation::RunAway() {
    if (iAmDead || ranAway) return;
    engine().tweens().killTarget(&transform());
    if (helpBoxObj) helpBoxObj->setActive(false);
    for (Transform* child : transform().children()) child->object().setLayer(0);
    ranAway = true;
    showcase(&ClarityShowcasesUI::HostageSavedCo);
    if (dontRunAway) {
        if (anim) anim->setTrigger("dance");
        return;
    }
    // Picks the direction along the transform's right axis: runLeft gives +6 units, otherwise -6.
    const float side = runLeft ? 1.0f : -1.0f;
    const glm::vec3 start = transform().position();
    // Worked out before the turn begins, because right() changes as the transform rotates.
    const glm::vec3 end = start + transform().right() * (side * kRunDistance);
    // The turn and the run are unscaled, so slowed game time does not stretch them.
    tweenRotate(transform(), {0, headingTo(start, end), 0}, kTurnSeconds).setUnscaled();
    if (anim) anim->setTrigger("runAway");
    Ref<HostageSituation> self = this;
    tweenMove(transform(), end, kRunSeconds).setUnscaled().onComplete([self] {
        if (!self) return;
        if (self->anim) self->anim->setTrigger("dance");
        if (!self->ac) return;
        const float heading =
            headingTo(self->transform().position(), self->ac->transform().position());
        // Only the heading is kept: it stands upright whatever the run left it at.
        tweenRotate(self->transform(), {0, heading, 0}, kFaceNinjaSeconds).setUnscaled();
    });
}

// Does nothing until the captive has been freed and the ninja is walking; it then runs once, as it
// removes its own component.
void HostageSituation::update() {
    if (!ranAway || iAmDead || !ac || ac->MyState != PlayerState::WALKING) return;
    if (anim) anim->setTrigger("dance");
    object().world().remove(this);
}

BW_REFLECT(HostageSituation) {
    type.field("runLeft", &HostageSituation::runLeft)
        .field("dontRunAway", &HostageSituation::dontRunAway)
        .field("helpBoxObj", &HostageSituation::helpBoxObj);
}

}  // namespace bw
