/*
 * Checks the path from a JSON shape description to a mesh: reading it with errors collected,
 * building the geometry, sharing equal meshes and writing the description back. The mesh tests
 * look at general properties such as closed surfaces, unit normals and outward winding, so one
 * test body serves all kinds of shape. Bad descriptions are checked for the place and the reason
 * they report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/render/shape_description.h"
#include "engine/scene/json.h"
#include "engine/scene/load_context.h"

namespace bw::test {
namespace {

// Read errors do not throw here; they gather in the context and reach the caller only if `errors`
// is given. After an error the returned shape should not be relied on.
ShapeDesc readShape(const std::string& text, std::vector<LoadError>* errors = nullptr) {
    LoadContext ctx(nullptr, "shape.json");
    ShapeDesc shape;
    FieldCodec<ShapeDesc>::read(shape, Json::parse(text), ctx);
    if (errors) *errors = ctx.errors();
    return shape;
}

using Key = std::tuple<long, long, long>;

// Rounds to a grid of 0.0001, so 0.5 and 0.50001 both give 5000. Corners that share a place but
// have separate vertices, for their own normals or uvs, then count as one.
Key weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Closed: with vertices welded by position, every directed edge is matched by exactly one edge
// going the other way (so each edge has two faces, wound consistently).
int unmatchedEdges(const Mesh& m) {
    // Counts each directed edge over all submeshes. Two triangles 0-1-2 and 0-2-3 match along 0-2
    // and 2-0 and leave the four outer edges unmatched.
    std::map<std::pair<Key, Key>, int> edges;
    for (const auto& s : m.submeshes)
        for (size_t i = 0; i < s.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const Key a = weld(m.positions[s[i + k]]),
                          b = weld(m.positions[s[i + (k + 1) % 3]]);
                // -1 is not a count of edges; it makes a comparison with 0 fail as an open mesh
                // would.
                if (a == b) return -1;  // a sliver would hide a hole
                ++edges[{a, b}];
            }
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        // A count above 1 means that two faces run along the edge in the same direction, so one is
        // wound the wrong way or is a duplicate.
        if (count != 1 || back == edges.end() || back->second != 1) ++unmatched;
    }
    return unmatched;
}

struct ShapeCase {
    const char* json;
    glm::vec3 size;  // of the bounds
    // False for the plane, which is a flat sheet with a border and would fail the edge check.
    bool closed;
};

class ShapeMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeMeshTest, BuildsAWellFormedMesh) {
    std::vector<LoadError> errors;
    const ShapeDesc shape = readShape(GetParam().json, &errors);
    // Stops here on a read error; the message, and with it errors[0], is evaluated only when the
    // check fails.
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    const Mesh m = buildShapeMesh(shape);
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    ASSERT_EQ(m.uvs.size(), m.vertexCount());
    if (GetParam().closed) {
        EXPECT_EQ(unmatchedEdges(m), 0);
    }

    const Bounds b = m.bounds();
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(b.size()[a], GetParam().size[a], 1e-4f) << "axis " << a;
    EXPECT_LT(glm::length(b.center()), 1e-4f) << "centred on the origin";

    for (size_t i = 0; i < m.vertexCount(); ++i) {
        ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
        ASSERT_TRUE(m.uvs[i].x >= -1e-5f && m.uvs[i].x <= 1 + 1e-5f && m.uvs[i].y >= -1e-5f &&
                    m.uvs[i].y <= 1 + 1e-5f);
    }
    // Faces point the way of their normals: outwards, by the winding rule.
    const auto& tris = m.submeshes[0];
    // The cross product of two sides points by the winding, and its dot product with the summed
    // vertex normals must be positive. A triangle without area gives 0 and fails as well.
    for (size_t i = 0; i < tris.size(); i += 3) {
        const glm::vec3& p0 = m.positions[tris[i]];
        const glm::vec3 face =
            glm::cross(m.positions[tris[i + 1]] - p0, m.positions[tris[i + 2]] - p0);
        ASSERT_GT(
            glm::dot(face, m.normals[tris[i]] + m.normals[tris[i + 1]] + m.normals[tris[i + 2]]), 0)
            << "triangle " << i / 3;
    }
}

// Sizes follow from the parameters. With 6 segments the sphere has vertices at steps of 60°, which
// reach the full radius along x but only 2 * sin(60°) = 1.732 along z, so 3.4641 across. A
// capsule's height includes its caps and cannot go below twice the radius, so 0.5 becomes 1. The
// torus is 2 * (1 + 0.25) = 2.5 wide and 2 * 0.25 = 0.5 tall.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeMeshTest,
    ::testing::Values(
        ShapeCase{R"({"kind": "box", "size": [1, 2, 3]})", {1, 2, 3}, true},
        ShapeCase{R"({"kind": "box", "size": 2})", {2, 2, 2}, true},
        ShapeCase{R"({"kind": "roundedBox", "size": [2, 1, 1], "radius": 0.2})", {2, 1, 1}, true},
        ShapeCase{
            R"({"kind": "roundedBox", "size": 1, "radius": 0.5, "segments": 8})", {1, 1, 1}, true},
        ShapeCase{R"({"kind": "sphere", "radius": 0.5})", {1, 1, 1}, true},
        ShapeCase{
            R"({"kind": "sphere", "radius": 2, "segments": 6, "rings": 4})", {4, 4, 3.4641f}, true},
        ShapeCase{R"({"kind": "capsule", "radius": 0.5, "height": 3})", {1, 3, 1}, true},
        ShapeCase{R"({"kind": "capsule", "radius": 0.5, "height": 0.5})", {1, 1, 1}, true},
        ShapeCase{
            R"({"kind": "cylinder", "radius": 1, "height": 2, "segments": 16})", {2, 2, 2}, true},
        ShapeCase{R"({"kind": "cone", "radius": 1, "height": 2, "segments": 16})", {2, 2, 2}, true},
        ShapeCase{R"({"kind": "torus", "radius": 1, "tube": 0.25, "segments": 16, "rings": 8})",
                  {2.5f, 0.5f, 2.5f},
                  true},
        ShapeCase{R"({"kind": "plane", "size": [4, 2]})", {4, 0, 2}, false}));

TEST(ShapeDescription, AskingTwiceGivesTheSameMeshWhileItIsHeld) {
    const ShapeDesc box = readShape(R"({"kind": "box", "size": [1, 2, 1]})");
    // `a` has to stay in scope: it keeps the mesh alive, so that asking again can return the same
    // pointer.
    const MeshPtr a = sharedShapeMesh(box);
    EXPECT_EQ(sharedShapeMesh(box), a);
    EXPECT_NE(sharedShapeMesh(readShape(R"({"kind": "box", "size": [1, 2, 2]})")), a);
    // A description with no kind set has no mesh.
    EXPECT_EQ(sharedShapeMesh(ShapeDesc{}), nullptr);
}

TEST(ShapeDescription, WritesWhatItReads) {
    const char* text = R"({"kind":"capsule","radius":0.25,"height":1.5,"segments":12,"rings":6})";
    // Both sides are compared as parsed JSON, so spacing in the text does not matter.
    EXPECT_EQ(FieldCodec<ShapeDesc>::write(readShape(text)), Json::parse(text));
    EXPECT_EQ(
        FieldCodec<ShapeDesc>::write(readShape(R"({"kind": "plane", "size": [3, 5]})"))["size"],
        Json::parse("[3, 5]"));
}

// One faulty description, with the JSON path and a piece of the message that its first error
// should have.
struct BadShape {
    const char* json;
    const char* path;
    const char* message;
};

class BadShapeTest : public ::testing::TestWithParam<BadShape> {};

TEST_P(BadShapeTest, IsRejectedWithWhereAndWhy) {
    std::vector<LoadError> errors;
    readShape(GetParam().json, &errors);
    // Has to hold before errors[0] is read below.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].jsonPath, GetParam().path);
    // Looks for part of the message, so the wording around it may change without breaking the
    // test.
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].message;
}

// The path "/" is the description as a whole, used when the kind is missing and there is no single
// field to blame. A box size may be one number or three, so a list of two is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadShapeTest,
    ::testing::Values(
        BadShape{R"({"kind": "pyramid"})", "/kind", "unknown shape \"pyramid\""},
        BadShape{R"({"size": 1})", "/", "expected a shape"},
        BadShape{R"({"kind": "sphere", "size": 1})", "/size", "a sphere has no parameter \"size\""},
        BadShape{R"({"kind": "box", "size": [1, 2]})", "/size", "expected a list of 3 numbers"},
        BadShape{R"({"kind": "cylinder", "segments": 2.5})", "/segments", "whole number"}));

}  // namespace
}  // namespace bw::test
