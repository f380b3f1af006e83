#pragma once

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace bw {

enum class TextureKind { None, Gradient, Checker, Noise, Crack, Radial };

// A texture made from a recipe in scene data.
//   gradient: colourA at the bottom (or left) to colourB at the top (or right)
//   checker:  `cells` x `cells` squares of colourA and colourB
//   noise:    tileable value noise of `frequency` cells and `octaves` layers, colourA to colourB
//   crack:    colourA crack lines on a transparent ground, for an overlay texture
//   radial:   colourA in the middle fading to colourB at the rim (soft particles)
struct TextureDesc {
    TextureKind kind = TextureKind::None;
    int width = 64;
    int height = 64;
    glm::vec4 colourA{1};
    glm::vec4 colourB{0, 0, 0, 1};
    bool vertical = true;
    int cells = 8;
    float frequency = 4;
    int octaves = 3;
    int cracks = 5;
    float lineWidth = 1.5f;  // pixels
    int seed = 1;
    bool smooth = true;
    bool repeat = true;
};

// The texture a recipe describes, shared with every other user of the same recipe; null for
// TextureKind::None.
TexturePtr makeTexture(const TextureDesc& desc);

}  // namespace bw
