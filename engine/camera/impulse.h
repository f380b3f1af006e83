#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace bw {

// A shake sent to every listening camera: it swings along `velocity` and dies out over `duration`
// seconds of real time.
struct Impulse {
    glm::vec3 velocity{0, -1, 0};
    float duration = 0.4f;
    float frequency = 14;  // swings per second
    float age = 0;
    glm::vec3 offset() const;
    bool over() const { return age >= duration; }
};

class ImpulseSource : public Component {
public:
    glm::vec3 velocity{0, -1, 0};
    float duration = 0.4f;
    float frequency = 14;

    // At the authored velocity; scene data calls it by name.
    void generateImpulse() { generateImpulseWithForce(1); }
    // Finite forces and velocities only (BW_ASSERT).
    void generateImpulseWithForce(float force);
    void generateImpulseWithVelocity(const glm::vec3& v);
};

}  // namespace bw
