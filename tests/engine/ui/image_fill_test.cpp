/*
 * Checks the meshes that Image builds for partial fills and nine-slice sprites, and the textures
 * behind the procedural shapes. A test sets fields on a bare Image with no engine running, passes
 * it to build(), and measures the resulting UiMesh with area(), bounds() and covers(). The
 * measures complement each other: area notices missing or doubled triangles, bounds notices a part
 * on the wrong side, and sample points notice a wrong shape inside the right bounds. The y axis
 * points up.
 */
#include <gmock/gmock.h>

#include "engine/ui/image.h"

namespace bw::test {
namespace {

const UiRectF kRect{{0, 0}, {200, 100}};

// Takes the absolute cross product per triangle, so winding does not matter. Overlapping triangles
// count twice, which makes them show up as too much area.
float area(const UiMesh& mesh) {
    float total = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const UiPolygon t = mesh.triangle(i);
        const glm::vec2 a = t[1].position - t[0].position, b = t[2].position - t[0].position;
        total += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return total;
}

UiRectF bounds(const UiMesh& mesh) {
    // Starts inside out so that the first vertex replaces both corners; a mesh with no vertices
    // returns this inverted rect.
    UiRectF r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const UiVertex& v : mesh.vertices) {
        r.min = glm::min(r.min, v.position);
        r.max = glm::max(r.max, v.position);
    }
    return r;
}

bool covers(const UiMesh& mesh, glm::vec2 p) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const UiPolygon t = mesh.triangle(i);
        float sign[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 e = t[(k + 1) % 3].position - t[k].position, d = p - t[k].position;
            sign[k] = e.x * d.y - e.y * d.x;
        }
        // A point is inside when it lies on the same side of the three edges. Both signs are
        // accepted because winding may differ, and a zero fits either, so edge points count as
        // covered.
        if ((sign[0] >= 0 && sign[1] >= 0 && sign[2] >= 0) ||
            (sign[0] <= 0 && sign[1] <= 0 && sign[2] <= 0))
            return true;
    }
    return false;
}

UiMesh build(const Image& image, float unitScale = 1) {
    UiMesh mesh;
    image.build(mesh, {kRect, unitScale, 0});
    return mesh;
}

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    UiRectF expectedBounds;
    std::vector<glm::vec2> shown, hidden;
};

// The radial sweep follows the rect's proportions, not true degrees. An eighth clockwise from the
// top ends at the corner (200,100) and fills the triangle (100,50), (100,100), (200,100): 2500 of
// 20000, which is 0.125. That diagonal has y = 90 at x = 180, so (180,95) shows and (180,60) does
// not.
const FillCase kFillCases[] = {
    {"left quarter",
     FillMethod::Horizontal,
     FillOrigin::Left,
     true,
     0.25f,
     {{0, 0}, {50, 100}},
     {{25, 50}},
     {{60, 50}}},
    {"right quarter",
     FillMethod::Horizontal,
     FillOrigin::Right,
     true,
     0.25f,
     {{150, 0}, {200, 100}},
     {{175, 50}},
     {{140, 50}}},
    {"bottom 60%",
     FillMethod::Vertical,
     FillOrigin::Bottom,
     true,
     0.6f,
     {{0, 0}, {200, 60}},
     {{100, 55}},
     {{100, 65}}},
    {"top 60%",
     FillMethod::Vertical,
     FillOrigin::Top,
     true,
     0.6f,
     {{0, 40}, {200, 100}},
     {{100, 45}},
     {{100, 35}}},
    {"radial from top, clockwise, a quarter",
     FillMethod::Radial360,
     FillOrigin::Top,
     true,
     0.25f,
     {{100, 50}, {200, 100}},
     {{150, 75}},
     {{50, 75}, {150, 25}}},
    {"radial from top, anticlockwise, a quarter",
     FillMethod::Radial360,
     FillOrigin::Top,
     false,
     0.25f,
     {{0, 50}, {100, 100}},
     {{50, 75}},
     {{150, 75}}},
    {"radial from top, clockwise, an eighth reaches the corner",
     FillMethod::Radial360,
     FillOrigin::Top,
     true,
     0.125f,
     {{100, 50}, {200, 100}},
     {{180, 95}},
     {{180, 60}}},
    {"radial from bottom, clockwise, three quarters",
     FillMethod::Radial360,
     FillOrigin::Bottom,
     true,
     0.75f,
     {{0, 0}, {200, 100}},
     {{50, 25}, {50, 75}, {150, 75}},
     {{150, 25}}},
};

TEST(ImageFill, ShowsOnlyTheFilledPartOfTheRect) {
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const UiMesh mesh = build(image);
        // The area share equals the amount for each method here: 0.6 gives 12000, a 200 by 60
        // strip.
        EXPECT_NEAR(area(mesh), c.amount * 200 * 100, 0.5f);
        const UiRectF b = bounds(mesh);
        EXPECT_NEAR(b.min.x, c.expectedBounds.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.expectedBounds.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.expectedBounds.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.expectedBounds.max.y, 1e-3f);
        for (glm::vec2 p : c.shown) EXPECT_TRUE(covers(mesh, p)) << p.x << "," << p.y;
        for (glm::vec2 p : c.hidden) EXPECT_FALSE(covers(mesh, p)) << p.x << "," << p.y;
    }
}

TEST(ImageFill, CutEdgesCarryInterpolatedUvs) {
    Image image;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.3f;
    // A cut must take the UV of its position, so at x = 60 it is 0.3. Squeezing the whole texture
    // into the filled part would give 1 there.
    for (const UiVertex& v : build(image).vertices) EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5f);
}

TEST(ImageFill, EmptyAndFullFills) {
    Image image;
    image.fillMethod = FillMethod::Radial360;
    image.fillAmount = 0;
    EXPECT_TRUE(build(image).indices.empty());
    image.fillAmount = 1;
    EXPECT_EQ(build(image).vertices.size(), 4u) << "a full fill is the plain quad";
    image.fillAmount = 1.5f;
    EXPECT_NEAR(area(build(image)), 200 * 100, 1e-3f);
}

TEST(ImageSprite, RoundedRectKeepsItsCornerRadiusAtAnySize) {
    Image image;
    image.sprite = SpriteShape::RoundedRect;
    image.cornerRadius = 20;
    UiMesh mesh = build(image, 2);  // two pixels per canvas unit: 40-pixel corners
    // Slices do not share vertices, so nine quads make 36. With 40-pixel corners the inner cuts
    // fall at x = 40 and 160 and at y = 40 and 60.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u) << "nine slices";
    EXPECT_NE(mesh.texture, nullptr);
    for (const UiVertex& v : mesh.vertices) {
        if (v.position.x == 40) {
            EXPECT_FLOAT_EQ(v.uv.x, kRoundedRectBorderUv);
        }
        if (v.position.x == 160) {
            EXPECT_FLOAT_EQ(v.uv.x, 1 - kRoundedRectBorderUv);
        }
        if (v.position.y == 60) {
            EXPECT_FLOAT_EQ(v.uv.y, 1 - kRoundedRectBorderUv);
        }
    }

    image.cornerRadius = 500;  // larger than the rect: the corners meet in the middle
    // The radius is cut down to half the shorter side, 50. Columns of 50, 100 and 50 remain, but
    // two rows of 50 use up the height, which leaves 3 x 2 quads.
    mesh = build(image);
    EXPECT_NEAR(area(mesh), 200 * 100, 1e-3f);
    EXPECT_EQ(mesh.vertices.size(), 6u * 4u) << "the middle row has no height left";

    image.cornerRadius = 20;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    mesh = build(image);
    EXPECT_NEAR(bounds(mesh).max.x, 100, 1e-4f);
    EXPECT_NEAR(area(mesh), 100 * 100, 1e-3f);
}

TEST(ImageSprite, ProceduralShapesAreSharedWhiteTexturesWithSoftEdges) {
    for (SpriteShape shape : {SpriteShape::RoundedRect, SpriteShape::Circle, SpriteShape::Star}) {
        const TexturePtr t = spriteTexture(shape);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t, spriteTexture(shape)) << "made once";
        const auto alphaAt = [&](int x, int y) {
            // Pixels are four bytes with alpha last, and rows run from the bottom up, so the top
            // row is height - 1.
            return t->pixels[(size_t(y) * t->width + x) * 4 + 3];
        };
        EXPECT_EQ(alphaAt(t->width / 2, t->height / 2), 255) << "solid middle";
        EXPECT_EQ(alphaAt(0, t->height - 1), 0) << "clear top-left corner";
        EXPECT_EQ(t->pixels[0], 255) << "white, tinted by the image colour";
    }
    EXPECT_EQ(spriteTexture(SpriteShape::None), nullptr);
    const TexturePtr g = spriteTexture(SpriteShape::Gradient);
    EXPECT_GT(g->pixels[(size_t(g->height - 1) * g->width) * 4], g->pixels[0]) << "lighter on top";
}

}  // namespace
}  // namespace bw::test
