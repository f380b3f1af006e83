/*
 * Checks which layers a mask holds and which pairs of layers collide. Masks are built from names,
 * numbers and scene JSON, while the matrix is read from a project's content, including one project
 * with faulty entries and one with no matrix. Bad input is judged by what remains afterwards and
 * by what was logged or reported.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "physics_fixture.h"

namespace bw::test {
namespace {

class Layers : public PhysicsTest {};

TEST_F(Layers, MasksComeFromNamesAndNumbers) {
    // The names come from the fixture's project, where Cuttable is layer 7 and Floor is layer 3.
    EXPECT_EQ(LayerMask::fromNames({"Cuttable", "Floor"}).bits(), (1u << 7) | (1u << 3));
    EXPECT_EQ(LayerMask::fromLayers({0, 31}).bits(), 1u | (1u << 31));
    // Layers run from 0 to 31, and numbers just outside either end are dropped without setting a
    // bit.
    EXPECT_EQ(LayerMask::fromLayers({-1, 32}), LayerMask::none());
    EXPECT_TRUE(LayerMask::defaultQuery().contains(0));
    EXPECT_FALSE(LayerMask::defaultQuery().contains(kIgnoreRaycastLayer));

    // In code an unknown name costs only its own bit: Floor still gives layer 3, and the log names
    // the other.
    EXPECT_EQ(LayerMask::fromNames({"Floor", "Nowhere"}), LayerMask::layer(3));
    EXPECT_TRUE(Log::contains("Nowhere"));
}

struct MaskDataCase {
    const char* json;
    uint32_t bits;  // what the field holds afterwards (it starts at 1)
    bool fails;
};

// Scene data is stricter than code: one bad entry in a list rejects it all and the mask keeps its
// starting 1. The number 4294967296 is 2 to the power 32, one more than 32 bits can hold.
TEST_F(Layers, MasksReadFromSceneData) {
    const MaskDataCase cases[] = {
        {"8", 8, false},
        {"\"Floor\"", 1u << 3, false},
        {"[\"Cuttable\", 12, \"RaycastBlocker\"]", (1u << 7) | (1u << 12) | (1u << 10), false},
        {"[\"Cuttable\", \"Nowhere\"]", 1, true},
        {"[40]", 1, true},
        {"4294967296", 1, true},
        {"true", 1, true},
    };
    for (const MaskDataCase& c : cases) {
        SCOPED_TRACE(c.json);
        LoadContext ctx(&engine().content(), "scene.json");
        LayerMask mask(1);
        FieldCodec<LayerMask>::read(mask, Json::parse(c.json), ctx);
        EXPECT_EQ(mask.bits(), c.bits);
        EXPECT_EQ(ctx.failed(), c.fails);
    }
}

TEST_F(Layers, ProjectMatrixSetsPairsApart) {
    const CollisionMatrix& m = physics().collisionMatrix();
    EXPECT_FALSE(m.collides(13, 6));
    EXPECT_FALSE(m.collides(6, 13));
    EXPECT_FALSE(m.collides(8, 3));
    EXPECT_TRUE(m.collides(13, 13));
    EXPECT_TRUE(m.collides(3, 6));
    // A layer number out of range collides with nothing and does not read past the matrix.
    EXPECT_FALSE(m.collides(3, 40));
}

TEST_F(Layers, BrokenMatrixEntriesAreReportedAndSkipped) {
    const Content content(BW_TEST_FIXTURES "/physics/broken_matrix");
    Log::clear();
    const CollisionMatrix m = CollisionMatrix::fromProject(content);
    // The faulty entries do not spoil the list: the pair from a good one is still set apart.
    EXPECT_FALSE(m.collides(3, 6));
    EXPECT_TRUE(Log::contains("/collisionMatrix/ignore/1"));
    EXPECT_TRUE(Log::contains("/collisionMatrix/ignore/2"));
    EXPECT_TRUE(Log::contains("/collisionMatrix/ignore/3"));
    EXPECT_FALSE(Log::contains("/collisionMatrix/ignore/0"));
}

TEST_F(Layers, ProjectWithoutAMatrixLetsEverythingCollide) {
    const Content content(BW_TEST_FIXTURES "/content");
    const CollisionMatrix m = CollisionMatrix::fromProject(content);
    for (int a = 0; a < kLayerCount; ++a) EXPECT_EQ(m.collidingWith(a), LayerMask::all());
}

}  // namespace
}  // namespace bw::test
