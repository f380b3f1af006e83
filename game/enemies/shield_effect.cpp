/*
 * Pulses the size of an enemy's shield bubble around the scale it had at start, until SwitchOff
 * hides the bubble and disables the component, which is the state IsOn reports.
 */
#include "game/enemies/shield_effect.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw {

void ShieldEffect::start() {
    if (shield) baseScale_ = shield->transform().localScale();
}

void ShieldEffect::update() {
    if (!shield) return;
    // A slow breathing pulse, in real time so it stays alive in slow motion.
    phase_ += engine().time().unscaledDeltaTime() * pulseSpeed;
    // Works from the stored base scale, so the pulse cannot drift; the default 0.04 swings it
    // between 0.96 and 1.04 of that.
    shield->transform().setLocalScale(baseScale_ * (1 + pulseAmount * std::sin(phase_)));
}

void ShieldEffect::SwitchOff() {
    if (shield) shield->setActive(false);
    setEnabled(false);
}

BW_REFLECT(ShieldEffect) {
    type.field("shield", &ShieldEffect::shield)
        .field("pulseSpeed", &ShieldEffect::pulseSpeed)
        .field("pulseAmount", &ShieldEffect::pulseAmount)
        .operation("SwitchOff", &ShieldEffect::SwitchOff);
}

}  // namespace bw
