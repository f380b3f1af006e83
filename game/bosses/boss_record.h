#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/sprite_shapes.h"

namespace bw {

// One boss as the boss menu shows it.
struct BossRecord {
    std::string name;
    int health = 200;  // shown only; every boss falls to ten marks
    SpriteShape picture = SpriteShape::Star;
    glm::vec4 pictureColour{1};
    float multiplier = 1.5f;  // shown only; the boss level works its own out
    bool cleared = false;     // set when the menu opens
};

}  // namespace bw
