#pragma once

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace bw {

enum class TextureKind { None, Gradient, Checker, Noise, Crack, Radial };

// A texture made from a recipe in scene data.
//   gradient: colorA at the bottom (or left) to colorB at the top (or right)
//   checker:  `cells` x `cells` squares of colorA and colorB
//   noise:    tileable value noise of `frequency` cells and `octaves` layers, colorA to colorB
//   crack:    colorA crack lines on a transparent ground, for an overlay texture
//   radial:   colorA in the middle fading to colorB at the rim (soft particles)
struct TextureDesc {
    TextureKind kind = TextureKind::None;
    int width = 64;
    int height = 64;
    glm::vec4 colorA{1};
    glm::vec4 colorB{0, 0, 0, 1};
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
