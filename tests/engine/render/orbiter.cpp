/*
 * Moves its object round a circle in its parent's space from an accumulated angle, with the
 * circle's settings exposed through reflection.
 */
#include "orbiter.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw::test {

void Orbiter::update() {
    angle_ += speed * engine().time().deltaTime();
    const float a = glm::radians(angle_);
    // Angle 0 lies on +X and 90 on +Z.
    transform().setLocalPosition({std::cos(a) * radius, height, std::sin(a) * radius});
}

BW_REFLECT(Orbiter) {
    BW_FIELD(radius);
    BW_FIELD(speed);
    BW_FIELD(height);
}

}  // namespace bw::test
