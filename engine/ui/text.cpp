/*
 * Turns a string into glyph quads. Drawing and measuring both go through layoutText with the
 * standard font, and build outlines the glyph mesh once it is complete.
 */
#include "engine/ui/text.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/outline.h"

namespace bw {

TextLayout Text::layout(const UiRectF& rect, float unitScale) const {
    return layoutText(Font::standard(), text, {fontSize * unitScale, alignment, wrap, lineSpacing},
                      rect);
}

glm::vec2 Text::preferredSize() const {
    return layoutText(Font::standard(), text, {fontSize, alignment, false, lineSpacing}, {}).size;
}

void Text::build(UiMesh& mesh, const UiBuildContext& context) const {
    mesh.texture = Font::standard().atlas();
    for (const PlacedGlyph& g : layout(context.rect, context.unitScale).glyphs)
        mesh.addQuad(g.quad, g.uv, colour);
    // Scaled like the font size in layout, so the outline keeps its proportion to the glyphs: 2
    // units at a unitScale of 1.5 are 3.
    const float distance = outlineDistance * context.unitScale;
    addOutline(mesh, outlineColour, glm::vec2(distance));
}

BW_REFLECT(Text) {
    type.base<UiGraphic>();
    BW_FIELD(text);
    BW_FIELD(fontSize);
    BW_FIELD(alignment);
    BW_FIELD(wrap);
    BW_FIELD(lineSpacing);
    BW_FIELD(outlineColour);
    BW_FIELD(outlineDistance);
}

}  // namespace bw
