/*
 * Plays a named scale bounce by killing the running tween, resetting the scale and starting a
 * two-leg yoyo tween in unscaled time.
 */
#include "game/ui/ui_pulse.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/time/tween_manager.h"

namespace bw {

namespace {

struct PulseShape {
    float peak;
    float seconds;  // up and back
};

PulseShape shapeOf(const std::string& state) {
    if (state == "pulseStar") return {1.45f, 0.36f};
    if (state == "cashPulse") return {1.15f, 0.2f};
    return {1.15f, 0.2f};
}

}  // namespace

void UiPulse::play(const std::string& state) {
    lastPlayed_ = state;
    ++playCount_;
    Transform& t = transform();
    // Without the kill and reset, a pulse cut off at scale 1.3 would leave 1.3 as the size the
    // next one returns to.
    engine().tweens().killTarget(&t);
    t.setLocalScale(glm::vec3(1));
    const PulseShape shape = shapeOf(state);
    tweenScale(t, shape.peak, shape.seconds / 2)
        .setEase(Ease::OutQuad)
        .setUnscaled()
        .setLoops(2, LoopType::Yoyo);
}

BW_REFLECT(UiPulse) {
    BW_OPERATION(play);
}

}  // namespace bw
