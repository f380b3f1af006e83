#pragma once

#include "engine/render/texture.h"
#include "engine/scene/enum_names.h"

namespace bw {

// The procedural sprites an image can show. White shapes (tinted by the image's colour) with
// anti-aliased edges; the gradient runs from white at the top to mid grey at the bottom.
enum class SpriteShape { None, RoundedRect, Circle, Star, Gradient };

// Made once per shape and shared; null for None.
TexturePtr spriteTexture(SpriteShape shape);

// The rounded rect's corners span this fraction of its texture on each side: drawn sliced, they
// keep their radius whatever the image's size.
inline constexpr float kRoundedRectBorderUv = 0.25f;

}  // namespace bw

BW_ENUM_NAMES(bw::SpriteShape, {bw::SpriteShape::None, "None"},
              {bw::SpriteShape::RoundedRect, "RoundedRect"}, {bw::SpriteShape::Circle, "Circle"},
              {bw::SpriteShape::Star, "Star"}, {bw::SpriteShape::Gradient, "Gradient"});
