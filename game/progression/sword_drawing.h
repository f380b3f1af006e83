#pragma once

#include <vector>

#include "engine/scene/math.h"

namespace bw {

class Content;
class Image;
class SwordRecord;

// One part of a sword seen from the side, in the look's own units (widened across for a small
// picture): x across the blade, y along it (the tip up).
struct SwordPart {
    glm::vec2 centre{0};
    glm::vec2 size{0};
    glm::vec4 colour{1};
    bool round = false;  // grips' ends, tips and rings
};

// The parts of the sword's look at `level` (1 to 3), read from its template: every box, cylinder,
// cone and ring with its colour. Empty when the template cannot be read.
std::vector<SwordPart> swordParts(const Content& content, const SwordRecord& record, int level);

// Draws the sword inside `frame`: its parts as images laid over the frame, upright in tall frames
// and leaning across square ones. The frame itself turns clear but still takes touches. Without a
// readable look the record's picture colour fills a blade shape. `tint` multiplies every part
// (greyed for a locked sword).
void drawSword(Image& frame, const SwordRecord& record, int level, glm::vec4 tint = glm::vec4(1));

}  // namespace bw
