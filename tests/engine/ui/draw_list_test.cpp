/*
 * Builds small canvases, runs frames and reads the resulting draw list: batches with their texture
 * and clip rectangle, and the vertices behind them. Positions are in pixels with the origin at the
 * bottom left of a 1080 x 1920 screen. Batch and vertex order is drawing order, so whatever comes
 * later covers what came before. The list is read again after frames that change the scene.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace bw::test {
namespace {

// Follows the indices, so it measures just the vertices this batch draws. The box starts inside
// out, and a batch without indices returns it that way, with min above max.
UiRectF vertexBounds(const UiDrawList& list, const UiDrawBatch& batch) {
    UiRectF r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        r.min = glm::min(r.min, list.vertices[list.indices[i]].position);
        r.max = glm::max(r.max, list.vertices[list.indices[i]].position);
    }
    return r;
}

class UiDrawing : public UiTest {};

TEST_F(UiDrawing, FrameDrawsCanvasesInSortOrderAndChildrenOverParents) {
    SceneObject& top = screenCanvas("Top", 1)->object();
    // Created after "Top" but with the lower sort order, so its graphics must still come first in
    // the list.
    SceneObject& bottom = screenCanvas("Bottom", 0)->object();
    Image* back = image(bottom, "Back", {0, 0}, {10, 20}, {100, 50});
    back->sprite = SpriteShape::Circle;
    image(back->object(), "Child", {0, 0}, {0, 0}, {10, 10});
    Image* coin = image(top, "Coin", {1, 1}, {-20, -20}, {64, 64});
    coin->sprite = SpriteShape::Star;
    frames();

    const UiDrawList& list = ui().drawList();
    EXPECT_EQ(list.screenSize, glm::vec2(1080, 1920));
    ASSERT_EQ(list.batches.size(), 3u) << "one texture change per graphic here";
    EXPECT_EQ(list.batches[0].texture, spriteTexture(SpriteShape::Circle));
    EXPECT_EQ(list.batches[1].texture, nullptr) << "the plain child";
    EXPECT_EQ(list.batches[2].texture, spriteTexture(SpriteShape::Star)) << "top canvas last";
    const UiRectF b = vertexBounds(list, list.batches[0]);
    EXPECT_EQ(b.min, glm::vec2(10, 20));
    EXPECT_EQ(b.max, glm::vec2(110, 70));
    // The coin hangs from the top right corner: 1080 - 20 and 1920 - 20.
    EXPECT_EQ(vertexBounds(list, list.batches[2]).max, glm::vec2(1060, 1900));
}

TEST_F(UiDrawing, AlphaTintAndDisabledCanvasesReachTheVertices) {
    Canvas* canvas = screenCanvas();
    Image* panel = image(canvas->object(), "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200});
    panel->colour = {1, 0.5f, 0, 0.8f};
    panel->object().addComponent<CanvasGroup>()->alpha = 0.5f;
    frames();
    ASSERT_FALSE(ui().drawList().empty());
    // The group's alpha multiplies the image's own: 0.8 * 0.5 = 0.4, with the colour channels
    // untouched.
    EXPECT_EQ(ui().drawList().vertices.front().colour, glm::vec4(1, 0.5f, 0, 0.4f));

    panel->object().getComponent<CanvasGroup>()->alpha = 0;
    frames();
    EXPECT_TRUE(ui().drawList().empty()) << "a fully faded group draws nothing";

    // Alpha goes back to 1 first, so that an empty list can only be due to the disabled canvas.
    panel->object().getComponent<CanvasGroup>()->alpha = 1;
    canvas->setEnabled(false);
    frames();
    EXPECT_TRUE(ui().drawList().empty());
}

TEST_F(UiDrawing, MasksClipTheirChildren) {
    SceneObject& canvas = screenCanvas()->object();
    Image* frame = image(canvas, "Frame", {0, 0}, {100, 100}, {300, 200});
    frame->object().addComponent<RectMask>();
    // Far wider than its parent, from x = -400 to 1600, so it needs the clip. The clip is the
    // parent's rectangle, (100, 100) to (400, 300).
    image(frame->object(), "Banner", {0, 0}, {-500, 0}, {2000, 100});
    frames();
    const UiDrawList& list = ui().drawList();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_FALSE(list.batches[0].clipped) << "the mask's own graphic is not cut";
    ASSERT_TRUE(list.batches[1].clipped);
    EXPECT_EQ(list.batches[1].clip.min, glm::vec2(100, 100));
    EXPECT_EQ(list.batches[1].clip.max, glm::vec2(400, 300));
}

TEST_F(UiDrawing, ShineSweepsASoftBandAcrossTheImageAndWaits) {
    SceneObject& canvas = screenCanvas()->object();
    Image* button = image(canvas, "Button", {0, 0}, {0, 0}, {400, 100});
    button->sprite = SpriteShape::RoundedRect;
    auto* shine = button->object().addComponent<Shine>();
    shine->angle = 0;
    shine->width = 40;
    // One second of sweep and one of pause make a cycle of 2 s; the frame counts below are chosen
    // to land in either part.
    shine->duration = 1;
    shine->interval = 1;
    // The image is opaque white; the band's vertices are the ones the shine made translucent.
    const auto isBand = [](const UiVertex& v) { return v.colour.a < 1; };
    // Fetches the draw list anew on each call, so it describes the latest frame. With no band
    // vertices the box stays inside out, which is how the pause is recognised below.
    const auto bandBounds = [&] {
        const UiDrawList& list = ui().drawList();
        UiRectF r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const UiVertex& v : list.vertices)
            if (isBand(v)) {
                r.min = glm::min(r.min, v.position);
                r.max = glm::max(r.max, v.position);
            }
        return r;
    };
    frames(30);  // half way through the first sweep (unscaled time 0.5 s)
    const double t = engine_->time().unscaledTime();
    // The middle of the band travels from 20 left of the 400 wide image to 20 right of it, half
    // its width each way, so it enters and leaves completely hidden. At 0.5 s it is at 200 and the
    // band covers 180 to 220.
    const float centre = float(glm::mix(-20.0, 420.0, t / 1.0));
    const UiRectF band = bandBounds();
    EXPECT_NEAR(band.min.x, centre - 20, 0.01f);
    EXPECT_NEAR(band.max.x, centre + 20, 0.01f);
    EXPECT_EQ(band.min.y, 0);
    EXPECT_EQ(band.max.y, 100);
    float brightest = 0;
    for (const UiVertex& v : ui().drawList().vertices) {
        if (!isBand(v)) continue;
        EXPECT_GE(v.uv.x, 0) << "cut from the sprite's own triangles";
        // 0 in the middle of the band and 1 at its edges, 20 units away.
        const float fromMiddle = std::abs(v.position.x - centre) / 20;
        EXPECT_NEAR(v.colour.a, shine->colour.a * (1 - fromMiddle), 1e-3f)
            << "fades from the middle to nothing at the edges, at x " << v.position.x;
        brightest = std::max(brightest, v.colour.a);
    }
    // Also proves that the loop met the middle of the band; without it, a list with no band
    // vertices would pass unnoticed.
    EXPECT_NEAR(brightest, shine->colour.a, 1e-3f);

    frames(45);  // in the pause between sweeps
    EXPECT_GT(bandBounds().min.x, bandBounds().max.x) << "no band";
    // With game time stopped, a band that followed it would stay hidden in the pause.
    engine_->time().setTimeScale(0);
    frames(45);  // unscaled time runs on: the next sweep shows
    EXPECT_LT(bandBounds().min.x, bandBounds().max.x);
}

TEST_F(UiDrawing, ShineLeavesDarkOutlinesDark) {
    SceneObject& canvas = screenCanvas()->object();
    Image* outline = image(canvas, "Outline", {0, 0}, {0, 0}, {400, 100});
    outline->colour = {0, 0, 0, 1};
    auto* shine = outline->object().addComponent<Shine>();
    shine->angle = 0;
    shine->duration = 1;
    frames(30);
    size_t bandVertices = 0;
    // The image is black, so any vertex with a strong red part must come from the shine. It has to
    // be fully transparent there, and the count afterwards makes sure such vertices were found at
    // all.
    for (const UiVertex& v : ui().drawList().vertices)
        if (v.colour.r > 0.5f) {
            ++bandVertices;
            EXPECT_EQ(v.colour.a, 0) << "no light on black";
        }
    EXPECT_GT(bandVertices, 0u);
}

TEST_F(UiDrawing, OutlineEffectDrawsBehindTheGraphic) {
    SceneObject& canvas = screenCanvas()->object();
    Image* badge = image(canvas, "Badge", {0, 0}, {100, 100}, {50, 50});
    auto* outline = badge->object().addComponent<Outline>();
    outline->effectDistance = {4, 2};
    frames();
    const UiDrawList& list = ui().drawList();
    // Nine quads of four vertices. The first has the outline's colour and is shifted by the effect
    // distance, from (100, 100) to (96, 98); the last has the badge's own colour and so lands on
    // top.
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    EXPECT_EQ(list.vertices.front().position, glm::vec2(96, 98));
    EXPECT_EQ(list.vertices.front().colour, outline->effectColour);
    EXPECT_EQ(list.vertices.back().colour, badge->colour);
}

}  // namespace
}  // namespace bw::test
