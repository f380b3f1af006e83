#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace bw {

// Seeded generator whose draws are the same on every run, compiler and machine: the generator
// and every conversion are plain integer and IEEE arithmetic, no standard-library distributions.
class Random {
public:
    explicit Random(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed);

    uint32_t next();
    // [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // [min, max], both ends reachable; either may be the larger. Both must be finite (BW_ASSERT).
    float range(float min, float max);
    // [0, 1], both ends reachable.
    float value();

    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();
    glm::vec2 insideUnitCircle();

private:
    std::array<uint32_t, 4> state_{};
};

}  // namespace bw
