#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace bw {

struct GradientKey {
    float time = 0;  // 0..1
    glm::vec4 colour{1};
};

// Colour along 0..1 (a particle's life, a trail's age), linear between keys sorted by time.
// No keys reads as opaque white, one key as that colour everywhere.
struct Gradient {
    std::vector<GradientKey> keys;

    glm::vec4 evaluate(float t) const;
    static Gradient between(const glm::vec4& start, const glm::vec4& end) {
        return {{{0, start}, {1, end}}};
    }
};

// A number along 0..1 (size over a particle's life), linear between keys; no keys reads as 1.
struct CurveKey {
    float time = 0;
    float value = 1;
};

struct Curve {
    std::vector<CurveKey> keys;

    float evaluate(float t) const;
};

}  // namespace bw
