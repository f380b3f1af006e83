/*
 * Steps an angle by the frame's delta time and turns it into a local position on a horizontal
 * circle.
 */
#include "orbiter.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw::test {

void Orbiter::update() {
    // Kept in degrees and never wrapped; only cos and sin see radians.
    angle_ += speed * engine().time().deltaTime();
    const float a = glm::radians(angle_);
    transform().setLocalPosition({std::cos(a) * radius, height, std::sin(a) * radius});
}

BW_REFLECT(Orbiter) {
    type.field("radius", &Orbiter::radius)
        .field("speed", &Orbiter::speed)
        .field("height", &Orbiter::height);
}

}  // namespace bw::test
