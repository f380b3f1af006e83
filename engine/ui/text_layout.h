#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/enum_names.h"
#include "engine/ui/font.h"

namespace bw {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Where along each axis an alignment puts content: 0 left/bottom, 0.5 centre, 1 right/top.
glm::vec2 alignmentFraction(TextAlignment alignment);

struct TextSettings {
    float fontSize = 48;  // pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;  // break lines to fit the box's width (at spaces where there are any)
    float lineSpacing = 1;
};

struct TextLine {
    size_t begin = 0, end = 0;  // byte range in the text, without the break
    float width = 0;            // pen advance, trailing spaces left out
};

struct PlacedGlyph {
    UiRectF quad;
    UiRectF uv;
};

struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};  // widest line, lines times line height
};

// Breaks UTF-8 `text` into lines and places its glyphs in `box` (pixels, y up).
TextLayout layoutText(const Font& font, std::string_view text, const TextSettings& settings,
                      const UiRectF& box);

}  // namespace bw

BW_ENUM_NAMES(bw::TextAlignment, {bw::TextAlignment::UpperLeft, "UpperLeft"},
              {bw::TextAlignment::UpperCenter, "UpperCenter"},
              {bw::TextAlignment::UpperRight, "UpperRight"},
              {bw::TextAlignment::MiddleLeft, "MiddleLeft"},
              {bw::TextAlignment::MiddleCenter, "MiddleCenter"},
              {bw::TextAlignment::MiddleRight, "MiddleRight"},
              {bw::TextAlignment::LowerLeft, "LowerLeft"},
              {bw::TextAlignment::LowerCenter, "LowerCenter"},
              {bw::TextAlignment::LowerRight, "LowerRight"});
