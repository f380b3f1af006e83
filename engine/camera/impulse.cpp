/*
 * Swings a camera along an authored velocity with a fading sine, and lets a source component start
 * such shakes by passing them to the engine's camera rig.
 */
#include "engine/camera/impulse.h"

#include <cmath>
#include <numbers>

#include "engine/camera/camera_brain.h"
#include "engine/platform/base/assert.h"
#include "engine/scene/type_builder.h"

namespace bw {

glm::vec3 Impulse::offset() const {
    if (over() || duration <= 0) return glm::vec3(0);
    // The sine starts at 0, so a shake doesn't jump in; at half the duration 0.5 * 0.5 leaves a
    // quarter of the swing.
    const float left = 1 - age / duration;
    return velocity * std::sin(2 * std::numbers::pi_v<float> * frequency * age) * left * left;
}

void ImpulseSource::generateImpulseWithForce(float force) {
    BW_ASSERT(isFinite(force), "an impulse's force must be finite");
    generateImpulseWithVelocity(velocity * force);
}

void ImpulseSource::generateImpulseWithVelocity(const glm::vec3& v) {
    BW_ASSERT(isFinite(v), "an impulse's velocity must be finite");
    if (CameraRig* rig = engine().system<CameraRig>()) rig->addImpulse({v, duration, frequency});
}

BW_REFLECT(ImpulseSource) {
    BW_FIELD(velocity);
    BW_FIELD(duration);
    BW_FIELD(frequency);
    BW_OPERATION(generateImpulse);
}

}  // namespace bw
