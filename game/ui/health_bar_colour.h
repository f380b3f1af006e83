#pragma once

#include <glm/glm.hpp>

namespace bw {

// Health bars, the ninja's and the armours', go green, orange, red by the share of health left.
inline glm::vec4 healthBarColour(float shareLeft) {
    if (shareLeft < 0.33f) return {219 / 255.f, 84 / 255.f, 78 / 255.f, 1};
    if (shareLeft < 0.66f) return {241 / 255.f, 165 / 255.f, 59 / 255.f, 1};
    return {118 / 255.f, 249 / 255.f, 87 / 255.f, 1};
}

}  // namespace bw
