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

    // Finite forces and velocities only (BW_ASSERT).
    void generateImpulse(float force = 1);
    void generateImpulseWithVelocity(const glm::vec3& v);
    // Scene-data bindings call it by name.
    void GenerateImpulse() { generateImpulse(); }
};

}  // namespace bw
