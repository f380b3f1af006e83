#pragma once

#include <string>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"

namespace bw {

// A string drawn in the standard font inside its rect. Sizes are in canvas units.
class Text : public UiGraphic {
public:
    std::string text;
    float fontSize = 48;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    glm::vec4 outlineColour{0, 0, 0, 1};
    float outlineDistance = 0;  // 0: no outline

    // Lines and glyphs for a rect in pixels, with canvas units worth `unitScale` pixels.
    TextLayout layout(const UiRectF& rect, float unitScale = 1) const;
    // Width and height of the text unwrapped, in canvas units.
    glm::vec2 preferredSize() const;

    void build(UiMesh& mesh, const UiBuildContext& context) const override;
};

}  // namespace bw
