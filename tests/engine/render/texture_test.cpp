/*
 * Checks textures made from a recipe by reading single pixels or comparing whole pixel arrays. The
 * tests start from the same small red and blue recipe and change just the fields they are about.
 * Since colourA is pure red and colourB pure blue, the red and blue channels show which of the two
 * a pixel is nearer to.
 */
#include <gtest/gtest.h>

#include "engine/render/procedural_texture.h"

namespace bw::test {
namespace {

glm::vec4 pixel(const Texture& t, int x, int y) {
    // Rows follow each other with 4 bytes a pixel, so (8, 1) in a 32 wide texture starts at byte
    // (32 + 8) * 4 = 160. The coordinates are not checked.
    const uint8_t* p = &t.pixels[(size_t(y) * t.width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

TextureDesc recipe(TextureKind kind) {
    TextureDesc d;
    d.kind = kind;
    d.width = d.height = 32;
    d.colourA = {1, 0, 0, 1};
    d.colourB = {0, 0, 1, 1};
    return d;
}

TEST(ProceduralTexture, CheckerAlternatesByCell) {
    TextureDesc d = recipe(TextureKind::Checker);
    // The colour depends on column plus row: (8, 8) is cell 1, 1, an even sum, so colourA; (31, 7)
    // is cell 3, 0, odd, so colourB.
    d.cells = 4;  // 8 pixels a cell
    const TexturePtr t = makeTexture(d);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixels.size(), 32u * 32u * 4u);
    EXPECT_EQ(pixel(*t, 0, 0), d.colourA);
    EXPECT_EQ(pixel(*t, 8, 0), d.colourB);
    EXPECT_EQ(pixel(*t, 8, 8), d.colourA);
    EXPECT_EQ(pixel(*t, 31, 7), d.colourB);
}

TEST(ProceduralTexture, GradientRunsFromBottomToTopOrLeftToRight) {
    TextureDesc d = recipe(TextureKind::Gradient);
    const TexturePtr up = makeTexture(d);
    EXPECT_GT(pixel(*up, 5, 0).r, 0.95f);
    EXPECT_GT(pixel(*up, 5, 31).b, 0.95f);
    EXPECT_EQ(pixel(*up, 0, 12), pixel(*up, 31, 12)) << "rows are even";
    d.vertical = false;
    const TexturePtr across = makeTexture(d);
    EXPECT_GT(pixel(*across, 0, 5).r, 0.95f);
    EXPECT_GT(pixel(*across, 31, 5).b, 0.95f);
}

TEST(ProceduralTexture, NoiseTilesAndDependsOnTheSeed) {
    TextureDesc d = recipe(TextureKind::Noise);
    const TexturePtr a = makeTexture(d);
    // Across the wrap the steps are as small as inside the texture.
    float inside = 0, acrossWrap = 0;
    for (int y = 0; y < 32; ++y) {
        inside = std::max(inside, std::abs(pixel(*a, 15, y).r - pixel(*a, 16, y).r));
        acrossWrap = std::max(acrossWrap, std::abs(pixel(*a, 31, y).r - pixel(*a, 0, y).r));
    }
    // Columns 31 and 0 touch when the texture repeats. The floor of 0.05 keeps the limit from
    // shrinking to nothing where the middle happens to be smooth.
    EXPECT_LT(acrossWrap, std::max(inside * 2.5f, 0.05f));
    d.seed = 2;
    EXPECT_NE(makeTexture(d)->pixels, a->pixels);
}

TEST(ProceduralTexture, CracksAreLinesOnAClearGround) {
    TextureDesc d = recipe(TextureKind::Crack);
    d.width = d.height = 128;
    const TexturePtr t = makeTexture(d);
    size_t clear = 0, inked = 0;
    // Starts at byte 3 and steps by 4, so it visits the alpha values alone.
    for (size_t i = 3; i < t->pixels.size(); i += 4) (t->pixels[i] == 0 ? clear : inked)++;
    EXPECT_GT(inked, 100u);
    EXPECT_GT(clear, inked * 3) << "mostly see-through, it goes over another surface";
}

TEST(ProceduralTexture, TheSameRecipeGivesTheSameTextureAndNoneGivesNothing) {
    const TextureDesc d = recipe(TextureKind::Radial);
    const TexturePtr t = makeTexture(d);
    // Compares pointers: while `t` is held, an equal recipe returns the same texture and not just
    // equal pixels.
    EXPECT_EQ(makeTexture(d), t);
    EXPECT_EQ(makeTexture(TextureDesc{}), nullptr);
    EXPECT_GT(pixel(*t, 16, 16).r, 0.95f) << "colourA in the middle";
    EXPECT_GT(pixel(*t, 0, 0).b, 0.95f) << "colourB at the rim";
}

}  // namespace
}  // namespace bw::test
