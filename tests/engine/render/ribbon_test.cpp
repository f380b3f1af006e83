/*
 * Checks the ribbon meshes that trails and lines build from a row of points: how many vertices
 * they have, how wide and what colour they are, and when they vanish. Trail tests move an object
 * frame by frame and let its points age, while line tests set the points directly. Ribbons are
 * built when a frame runs, so each test steps frames before reading one.
 */
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "render_fixture.h"

namespace bw::test {
namespace {

// Each point owns two vertices, 2i and 2i + 1, one on either side of the ribbon, so their distance
// is the width there.
float widthAt(const Mesh& ribbon, size_t point) {
    return glm::distance(ribbon.positions[2 * point], ribbon.positions[2 * point + 1]);
}

class TrailTest : public RenderTest {
protected:
    void SetUp() override {
        addCamera({0, 0, -10}, {0, 0, 0});
        SceneObject* o = world().createObject("Sword");
        trail = o->addComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->startWidth = 0.4f;
        trail->endWidth = 0;
        trail->minVertexDistance = 0.05f;
        trail->colourGradient = Gradient::between({1, 1, 1, 1}, {1, 1, 1, 0});
    }
    // Moves the sword by `step` before each of `n` frames.
    void swing(int n, glm::vec3 step = {0.1f, 0, 0}) {
        // The move comes before the frame, so the trail sees the new position in that same frame.
        for (int i = 0; i < n; ++i) {
            trail->transform().translate(step);
            frames();
        }
    }
    const Mesh& ribbon() { return trail->ribbon(); }
    TrailRenderer* trail = nullptr;
};

// Ten moves and the start give 11 points, so 22 vertices; the 10 stretches between them take two
// triangles each.
TEST_F(TrailTest, EachPointGivesTwoVertices) {
    swing(10);
    EXPECT_EQ(trail->pointCount(), 11u) << "where it started and one per frame";
    EXPECT_EQ(ribbon().vertexCount(), 22u);
    EXPECT_EQ(ribbon().triangleCount(), 20u);
    ASSERT_EQ(drawsOf(trail).size(), 1u);
}

TEST_F(TrailTest, ShortMovesAddNoPointButTheHeadFollows) {
    // The sword travels 0.12 in all, which leaves points near 0, 0.05 and 0.10 plus the head.
    // Rounding can lay a point one frame late, hence three or four.
    swing(12, {0.01f, 0, 0});
    EXPECT_LE(trail->pointCount(), 4u) << "about one point every 0.05 units, plus the head";
    EXPECT_GE(trail->pointCount(), 3u);
    EXPECT_EQ(ribbon().vertexCount(), 2 * trail->pointCount());
    EXPECT_NEAR(ribbon().positions[0].x, 0.12f, 1e-4f) << "the head is where the sword is now";
}

TEST_F(TrailTest, ItTapersAndFadesTowardsItsEnd) {
    swing(20);
    const Mesh& m = ribbon();
    const size_t points = m.vertexCount() / 2;
    ASSERT_GE(points, 10u);
    EXPECT_NEAR(widthAt(m, 0), 0.4f, 1e-3f);
    EXPECT_NEAR(m.colours[0].a, 1, 1e-3f);
    for (size_t i = 1; i < points; ++i) {
        EXPECT_LT(widthAt(m, i), widthAt(m, i - 1)) << i;
        EXPECT_LT(m.colours[2 * i].a, m.colours[2 * (i - 1)].a) << i;
    }
    // Vertex 0 is the head and the last is the oldest. After 20 frames that one is about 0.33 s
    // old out of 0.5, so its alpha is near 0.33.
    EXPECT_LT(m.colours.back().a, 0.4f);
}

TEST_F(TrailTest, AStillTrailDisappearsAfterItsTime) {
    swing(10);
    frames(25);  // about 0.42 s still
    EXPECT_GT(trail->pointCount(), 0u);
    frames(10);
    // 35 frames make 0.58 s, past the 0.5 s that even the newest point may live.
    EXPECT_EQ(trail->pointCount(), 0u);
    EXPECT_TRUE(drawsOf(trail).empty());
}

TEST_F(TrailTest, SlowMotionKeepsItLongerInRealTime) {
    engine().time().setTimeScale(0.1f);
    swing(10);
    frames(60);  // a real second, a tenth of it in game time
    EXPECT_EQ(trail->pointCount(), 11u);
    // The tail also aged during the swing: 70 frames at a tenth of the speed are 0.117 s, for an
    // alpha near 0.77, which the tolerance around 0.8 takes in.
    EXPECT_NEAR(ribbon().colours.back().a, 1 - 0.1f / 0.5f, 0.05f) << "aged by game time";
}

TEST_F(TrailTest, NotEmittingAddsNothingAndClearEmpties) {
    swing(5);
    trail->emitting = false;
    swing(5);
    EXPECT_EQ(trail->pointCount(), 6u) << "only the points from before";
    // Emission stopped at x = 0.5, though the sword has gone on to 1.
    EXPECT_NEAR(ribbon().positions[0].x, 0.5f, 1e-4f) << "no head at the sword";
    trail->clear();
    EXPECT_EQ(trail->pointCount(), 0u);
}

class LineTest : public RenderTest {
protected:
    void SetUp() override {
        addCamera({0, 0, -10}, {0, 0, 0});
        line = world().createObject("Line")->addComponent<LineRenderer>();
        line->positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    }
    LineRenderer* line = nullptr;
};

// Points 2 and 3 reuse the second width, and point 3 reuses the third colour. Vertices 2 and 6 are
// the first of points 1 and 3.
TEST_F(LineTest, WidthsAndColoursGoPerPointAndTheLastRepeats) {
    line->widths = {0.2f, 0.4f};
    line->colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    frames();
    const Mesh& m = line->ribbon();
    ASSERT_EQ(m.vertexCount(), 8u);
    EXPECT_NEAR(widthAt(m, 0), 0.2f, 1e-5f);
    EXPECT_NEAR(widthAt(m, 1), 0.4f, 1e-5f);
    EXPECT_NEAR(widthAt(m, 3), 0.4f, 1e-5f);
    EXPECT_EQ(m.colours[2], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(m.colours[6], glm::vec4(0, 0, 1, 1));
    ASSERT_EQ(drawsOf(line).size(), 1u);
}

TEST_F(LineTest, ALoopClosesBackToTheFirstPoint) {
    line->loop = true;
    frames();
    EXPECT_EQ(line->ribbon().vertexCount(), 10u);
    // The sum of a pair is twice its centre, so this compares the points themselves and not which
    // side each vertex is on.
    EXPECT_EQ(line->ribbon().positions[8] + line->ribbon().positions[9],
              line->ribbon().positions[0] + line->ribbon().positions[1]);
}

TEST_F(LineTest, LocalPointsFollowTheObjectAndOnePointDrawsNothing) {
    line->useWorldSpace = false;
    line->transform().setPosition({0, 2, 0});
    frames();
    EXPECT_NEAR(line->ribbon().bounds().center().y, 2, 1e-4f);
    // A single point has no stretch to span, so no draw is made.
    line->positions.resize(1);
    frames();
    EXPECT_TRUE(drawsOf(line).empty());
}

}  // namespace
}  // namespace bw::test
