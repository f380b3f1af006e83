/*
 * Checks text layout and the mesh built from it, using the standard font throughout. Most tests
 * take their expected values from another layout of the same text or from the font's own metrics,
 * so one measuring fault can show up in several of them. unwrappedWidth supplies the box widths
 * for the wrapping tests, and lineTexts turns a layout's lines back into strings that can be
 * compared. Positions have y pointing up, so text at the top of a box has the larger y.
 */
#include <gmock/gmock.h>

#include "engine/ui/text.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;

const Font& font() {
    return Font::standard();
}

// The begin and end of a line are byte offsets into the string that was laid out, with end
// exclusive. Pass the same string that produced the layout, or substr cuts in the wrong place and
// throws when begin lies past the end.
std::vector<std::string> lineTexts(const std::string& text, const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& l : layout.lines) out.push_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

// With wrapping off and an empty box, the width depends on the text and size alone.
float unwrappedWidth(const std::string& text, float size) {
    return layoutText(font(), text, {size, TextAlignment::UpperLeft, false}, {}).size.x;
}

TextLayout wrapped(const std::string& text, float size, float boxWidth,
                   TextAlignment alignment = TextAlignment::UpperLeft) {
    return layoutText(font(), text, {size, alignment, true}, {{0, 0}, {boxWidth, 1000}});
}

TEST(Font, StandardFontBakesItsAtlas) {
    ASSERT_TRUE(font().valid());
    const TexturePtr& atlas = font().atlas();
    EXPECT_EQ(atlas->pixels.size(), size_t(atlas->width) * atlas->height * 4);
    EXPECT_GT(font().ascent(), 0);
    EXPECT_LT(font().descent(), 0);
    // Descent is negative, so the subtraction adds the two. AlignsLinesInTheBox relies on this sum
    // when it scales by size / bakedSize.
    EXPECT_NEAR(font().ascent() - font().descent(), font().bakedSize(), 0.01f);
    // The uv corner serves as the identity of a glyph's picture: two characters with the same
    // corner show the same part of the atlas.
    EXPECT_NE(font().glyph(U'\u00D7').uv.min, font().glyph(U'?').uv.min) << "Latin-1 is baked";
    EXPECT_EQ(font().glyph(U'\u4E00').uv.min, font().glyph(U'?').uv.min) << "unknown shows '?'";

    // The literal is split because a hex escape takes every hex digit that follows it, so a 2
    // written directly after \x97 would become part of the escape. Three bytes must give two
    // glyphs.
    const TextLayout times = layoutText(font(),
                                        "\xC3\x97"
                                        "2",
                                        {40}, {});
    ASSERT_EQ(times.glyphs.size(), 2u) << "UTF-8 is decoded";
    EXPECT_EQ(times.glyphs[0].uv.min, font().glyph(U'\u00D7').uv.min);
    // The byte 0xFF occurs nowhere in valid UTF-8, so it must yield one replacement glyph rather
    // than vanish or end the text.
    const TextLayout broken = layoutText(font(), "a\xFF", {40}, {});
    ASSERT_EQ(broken.glyphs.size(), 2u);
    EXPECT_EQ(broken.glyphs[1].uv.min, font().glyph(U'?').uv.min) << "a stray byte shows '?'";
}

TEST(TextLayout, WidthsAreStableAndScaleWithTheSize) {
    // Pen advances of DejaVu Sans Bold: fixed numbers, so a change in measuring shows here.
    EXPECT_NEAR(unwrappedWidth("PLAY", 100), 238.2f, 0.5f);
    EXPECT_NEAR(unwrappedWidth("1250", 100), 239.1f, 0.5f);
    // The tight tolerance demands widths that are linear in the size; advances rounded to whole
    // pixels at each size could miss it.
    EXPECT_NEAR(unwrappedWidth("PLAY", 50) * 2, unwrappedWidth("PLAY", 100), 0.01f);
    EXPECT_NEAR(unwrappedWidth("PLAY   ", 100), unwrappedWidth("PLAY", 100), 0.01f)
        << "trailing spaces do not count";

    const TextLayout a = wrapped("COINS x 1250", 64, 300), b = wrapped("COINS x 1250", 64, 300);
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (size_t i = 0; i < a.glyphs.size(); ++i)
        EXPECT_EQ(a.glyphs[i].quad.min, b.glyphs[i].quad.min);
}

TEST(TextLayout, WrapsAtSpacesWithinTheBoxWidth) {
    const std::string text = "TAP TO PLAY NOW";
    // One unit too narrow for "TAP TO PLAY", so PLAY has to move down whole. The space at the
    // break then belongs to neither line.
    const float box = unwrappedWidth("TAP TO PLAY", 60) - 1;
    const TextLayout layout = wrapped(text, 60, box);
    EXPECT_THAT(lineTexts(text, layout), ElementsAre("TAP TO", "PLAY NOW"));
    // A line's reported width must equal that of its text measured alone, so the space dropped at
    // the break may not be counted.
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, box);
        EXPECT_NEAR(line.width, unwrappedWidth(text.substr(line.begin, line.end - line.begin), 60),
                    0.01f);
    }
    EXPECT_THAT(lineTexts(text, wrapped(text, 60, 1e6f)), ElementsAre(text)) << "fits: one line";
    const TextLayout unwrapped =
        layoutText(font(), text, {60, TextAlignment::UpperLeft, false}, {{0, 0}, {box, 100}});
    EXPECT_EQ(unwrapped.lines.size(), 1u);
    EXPECT_GT(unwrapped.size.x, box) << "without wrapping the line runs over";
}

TEST(TextLayout, NewlinesAndOverlongWords) {
    EXPECT_THAT(lineTexts("LEVEL\n12", wrapped("LEVEL\n12", 40, 1000)), ElementsAre("LEVEL", "12"));
    // Empty lines are kept, both between two newlines and after a final one: two letters and three
    // newlines make four lines.
    EXPECT_THAT(lineTexts("A\n\nB\n", wrapped("A\n\nB\n", 40, 1000)),
                ElementsAre("A", "", "B", ""));

    const std::string word = "SUPERCALIFRAGILISTIC";
    // The box fits exactly five letters and the word has no space, so breaking inside it is the
    // one way to stay within the width.
    const float box = unwrappedWidth("SUPER", 40);
    const TextLayout layout = wrapped(word, 40, box);
    std::string joined;
    for (const std::string& line : lineTexts(word, layout)) {
        EXPECT_FALSE(line.empty());
        joined += line;
    }
    EXPECT_EQ(joined, word) << "broken between letters, nothing lost";
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, box + 0.01f);
    EXPECT_EQ(wrapped("W", 40, 1).lines.size(), 1u) << "a line holds at least one character";
}

TEST(TextLayout, AlignsLinesInTheBox) {
    const UiRectF box{{100, 200}, {700, 600}};
    const float size = 50;
    const float scale = size / font().bakedSize();
    // Descent is negative here too, so this is the full step from one baseline to the next, scaled
    // from the baked size.
    const float lineHeight = (font().ascent() - font().descent() + font().lineGap()) * scale;
    const auto glyphBounds = [](const TextLayout& l) {
        // The bounds start inside out, so the first glyph replaces both corners.
        UiRectF r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const PlacedGlyph& g : l.glyphs) {
            r.min = glm::min(r.min, g.quad.min);
            r.max = glm::max(r.max, g.quad.max);
        }
        return r;
    };
    const std::string text = "GO\nGO";
    const TextLayout upper = layoutText(font(), text, {size, TextAlignment::UpperLeft}, box);
    EXPECT_LE(glyphBounds(upper).max.y, box.max.y);
    // Capitals stop short of the full ascent, so the top glyph edge may lie below the box edge,
    // but by less than half a line.
    EXPECT_GT(glyphBounds(upper).max.y, box.max.y - lineHeight * 0.5f);
    EXPECT_NEAR(upper.size.y, 2 * lineHeight, 1e-3f);
    ASSERT_EQ(upper.glyphs.size(), 4u);
    // The newline yields no glyph, so 0 and 2 are the G of each line and their distance is exactly
    // one line step.
    EXPECT_NEAR(upper.glyphs[0].quad.min.y - upper.glyphs[2].quad.min.y, lineHeight, 1e-3f);

    const TextLayout centre = layoutText(font(), text, {size, TextAlignment::MiddleCenter}, box);
    // Comparing the same glyph in both layouts cancels its own offset from the pen and leaves the
    // shift made by the alignment: half the free width to the right and half the free height down.
    const glm::vec2 shift = centre.glyphs[0].quad.min - upper.glyphs[0].quad.min;
    EXPECT_NEAR(shift.x, (box.size().x - centre.lines[0].width) / 2, 1e-3f);
    EXPECT_NEAR(shift.y, -(box.size().y - centre.size.y) / 2, 1e-3f);

    const TextLayout lower = layoutText(font(), text, {size, TextAlignment::LowerRight}, box);
    EXPECT_NEAR(lower.glyphs[0].quad.min.x - upper.glyphs[0].quad.min.x,
                box.size().x - lower.lines[0].width, 1e-3f);
    EXPECT_NEAR(lower.glyphs[0].quad.min.y - upper.glyphs[0].quad.min.y,
                -(box.size().y - lower.size.y), 1e-3f);
}

TEST(TextGraphic, OutlineCopiesAreDrawnBehindInTheOutlineColour) {
    Text text;
    text.text = "99";
    text.fontSize = 40;
    text.colour = {1, 0.8f, 0.1f, 0.5f};
    text.outlineColour = {0, 0, 0, 1};
    text.outlineDistance = 3;
    UiMesh mesh;
    text.build(mesh, {{{0, 0}, {400, 100}}, 2, 0});
    EXPECT_EQ(mesh.texture, font().atlas());
    // Nine copies of two glyphs with four vertices each make 72. The outline fills the first 64,
    // so the text itself starts at vertex 64.
    ASSERT_EQ(mesh.vertices.size(), 9u * 2u * 4u) << "eight outline copies and the text";
    // The outline's alpha of 1 is multiplied by the text's 0.5.
    EXPECT_EQ(mesh.vertices.front().colour, glm::vec4(0, 0, 0, 0.5f)) << "fades with the text";
    EXPECT_EQ(mesh.vertices.back().colour, text.colour);
    const glm::vec2 offset = mesh.vertices.front().position - mesh.vertices[64].position;
    EXPECT_EQ(offset, glm::vec2(-6, -6)) << "three canvas units at two pixels each";

    text.outlineDistance = 0;
    mesh.clear();
    text.build(mesh, {{{0, 0}, {400, 100}}, 2, 0});
    // A distance of zero leaves out the copies altogether instead of stacking eight of them under
    // the text.
    EXPECT_EQ(mesh.vertices.size(), 2u * 4u);
}

}  // namespace
}  // namespace bw::test
