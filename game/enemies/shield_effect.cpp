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

void ShieldEffect::switchOff() {
    if (shield) shield->setActive(false);
    setEnabled(false);
}

BW_REFLECT(ShieldEffect) {
    BW_FIELD(shield);
    BW_FIELD(pulseSpeed);
    BW_FIELD(pulseAmount);
    BW_OPERATION(switchOff);
}

}  // namespace bw
