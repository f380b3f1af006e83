/*
 * Cuts closed shapes with planes and checks the two halves by geometry instead of stored output:
 * no open edges, volumes that add up, positions on the right side, and caps with the expected
 * pieces, holes and area. Two tables of shapes and planes feed the parameterised tests; single
 * tests cover planes that miss, attributes at the cut, submesh slots, repeated cuts, a reused
 * slicer and bad triangles. A plane is a normal n and an offset d with signed distance dot(n, p) +
 * d, so {{0, 1, 0}, -2} lies at y = 2.
 */
#include "engine/slice/mesh_slicer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/render/shape_builder.h"
#include "engine/slice/internal/mesh_volume.h"
#include "slice_test_meshes.h"

namespace bw::test {
namespace {

// Both halves closed, each on its own side, and together as large as the whole.
void expectCleanCut(const Mesh& mesh, const Plane& plane, const SliceResult& cut) {
    // An empty mesh has no edges and passes this check too, so the volume checks below are what
    // rule out an empty half.
    EXPECT_EQ(closedSurfaceFault(cut.above), "");
    EXPECT_EQ(closedSurfaceFault(cut.below), "");
    const double whole = meshVolume(mesh), above = meshVolume(cut.above),
                 below = meshVolume(cut.below);
    // The volume is signed, so a half that came out wound inward fails here as well as an empty
    // one.
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    EXPECT_NEAR(above + below, whole, 1e-3 * whole);
    // The slack grows with the distance from the origin because float spacing does: near 1e4
    // neighbouring floats are about 0.001 apart. A sphere of radius 1 at kFar, some 17320 from the
    // origin, gets about 0.017, while the same sphere at the origin gets only 0.00035.
    const float reach =
        1e-4f * glm::length(mesh.bounds().size()) + 1e-6f * glm::length(mesh.bounds().center());
    // A failed ASSERT leaves this helper only, not the test that called it, so a caller's loop
    // goes on to its next step.
    for (const glm::vec3& p : cut.above.positions) ASSERT_GE(plane.signedDistance(p), -reach);
    for (const glm::vec3& p : cut.below.positions) ASSERT_LE(plane.signedDistance(p), reach);
}

struct CutCase {
    const char* name;
    // Called inside the test body, so listing the cases builds no meshes.
    std::function<Mesh()> mesh;
    Plane plane;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of CutCase. Without it a
// failure would print the raw bytes of the parameter.
void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class CleanCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(CleanCut, HalvesAreClosedAndKeepTheVolume) {
    const Mesh mesh = GetParam().mesh();
    // Checked before the cut, so that a fault in the shape builder is not blamed on the slicer.
    ASSERT_EQ(closedSurfaceFault(mesh), "") << "the test shape itself is open";
    const std::optional<SliceResult> cut = slice(mesh, GetParam().plane);
    ASSERT_TRUE(cut);
    expectCleanCut(mesh, GetParam().plane, *cut);
}

// No component is zero, so this plane is parallel to no axis-aligned face and to no coordinate
// axis.
const glm::vec3 kOblique = glm::normalize(glm::vec3(0.3f, 1, -0.6f));
const glm::vec3 kFar{1e4f, -1e4f, 1e4f};

INSTANTIATE_TEST_SUITE_P(
    Shapes, CleanCut,
    ::testing::Values(
        CutCase{"SphereThroughCentre", [] { return sphereMesh(1, 24, 12); }, {kOblique, 0}},
        CutCase{"SphereOffCentre", [] { return sphereMesh(1, 24, 12); }, {kOblique, -0.7f}},
        // Every cut point is a ring vertex on the plane.
        CutCase{"SphereAlongItsEquator", [] { return sphereMesh(1, 24, 12); }, {{0, 1, 0}, 0}},
        // Cut points crowd within a hair of the ring vertices.
        CutCase{
            "SphereJustOffItsEquator", [] { return sphereMesh(1, 24, 12); }, {{0, 1, 0}, 2e-6f}},
        // Through two opposite edges of the box: a diagonal cut on the plane's vertices.
        CutCase{"BoxThroughOppositeEdges",
                [] { return boxMesh(glm::vec3(2)); },
                {glm::normalize(glm::vec3(1, -1, 0)), 0}},
        CutCase{"BoxOblique",
                [] {
                    return boxMesh({2, 1, 3});
                },
                {kOblique, 0.1f}},
        CutCase{"TorusAcrossTheRing", [] { return torusMesh(1, 0.3f, 32, 16); }, {{1, 0, 0}, 0}},
        CutCase{"TorusAlongTheRing", [] { return torusMesh(1, 0.3f, 32, 16); }, {{0, 1, 0}, 0.05f}},
        CutCase{"ThickTubeAcross", [] { return tubeMesh(0.5f, 1, 2, 32); }, {kOblique, 0}},
        CutCase{"UAcrossBothLegs", [] { return uShapeMesh(); }, {{0, 1, 0}, -2}},
        CutCase{"UAlongItsFace", [] { return uShapeMesh(); }, {{0, 0, 1}, 0.1f}},
        CutCase{"CapsuleOblique", [] { return capsuleMesh(0.5f, 2, 16, 8); }, {kOblique, 0.2f}},
        CutCase{
            "OverlappingBoxes",
            [] {
                // The second box runs from z = -1.5 to 1.5 and the first from -1 to 1, so it
                // sticks out at both ends. merged() only appends, so the walls inside the first
                // box remain, and the plane at z = -0.2 crosses both parts.
                return merged(boxMesh(glm::vec3(2)), translated(boxMesh({1, 1, 3}), {0.4f, 0, 0}));
            },
            {{0, 0, 1}, 0.2f}},
        // A concave section with a long row of reflex corners.
        CutCase{"SpiralPrismOblique", [] { return spiralPrismMesh(); }, {kOblique, 0.05f}},
        // Sides alternate along the vertex order: many short runs of vertices per half.
        CutCase{"SphereWithScrambledVertices",
                [] { return shuffledVertices(sphereMesh(1, 24, 12), 3); },
                {kOblique, 0.1f}},
        CutCase{"SphereFarFromTheOrigin", [] { return translated(sphereMesh(1, 24, 12), kFar); },
                Plane::fromPointNormal(kFar, kOblique)},
        CutCase{"TubeFarFromTheOrigin", [] { return translated(tubeMesh(0.5f, 1, 2, 32), kFar); },
                Plane::fromPointNormal(kFar + glm::vec3(0, 0.3f, 0), kOblique)}),
    [](const auto& info) { return std::string(info.param.name); });

// Cross-sections: how many pieces the cap has, whether they have holes, and their area.
struct CapCase {
    const char* name;
    std::function<Mesh()> mesh;
    Plane plane;
    // Components first, then the Euler number summed over them: two disks are {2, 2}, one ring is
    // {1, 0}, and a ring beside a disk is {2, 1}.
    SurfaceTopology cap;
    double area;
};

void PrintTo(const CapCase& c, std::ostream* out) {
    *out << c.name;
}

class CapShape : public ::testing::TestWithParam<CapCase> {};

TEST_P(CapShape, MatchesTheCrossSection) {
    const CapCase& c = GetParam();
    const Mesh mesh = c.mesh();
    const std::optional<SliceResult> cut = slice(mesh, c.plane);
    ASSERT_TRUE(cut);
    for (const Mesh* half : {&cut->above, &cut->below}) {
        // With default options the cap goes into a new slot after those of the input, so it is the
        // last one in either half.
        const size_t capSlot = half->submeshes.size() - 1;
        const SurfaceTopology t = topology(*half, capSlot);
        EXPECT_EQ(t.components, c.cap.components);
        EXPECT_EQ(t.euler, c.cap.euler);
        EXPECT_NEAR(area(*half, capSlot), c.area, 2e-3 * c.area);
    }
}

// A regular n-gon's area from its circumradius.
double polygonArea(double radius, int sides) {
    // Sums one isosceles triangle per side: radius 1 with 4 sides gives 0.5 * 4 * sin(90°) = 2,
    // the square with diagonal 2. The circle's area would not do for the caps: at 32 sides the
    // polygon has 3.121 against 3.142, a gap of 0.6 percent where the test allows 0.2.
    return 0.5 * sides * radius * radius * std::sin(2 * 3.14159265358979 / sides);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CapShape,
    ::testing::Values(
        // Through the axis: the two sides of the ring.
        CapCase{"TorusThroughItsAxis",
                [] { return torusMesh(1, 0.3f, 48, 24); },
                {{1, 0, 0}, 0},
                {2, 2},
                2 * polygonArea(0.3, 24)},
        CapCase{"ThickTubeThroughItsAxis",
                [] { return tubeMesh(0.5f, 1, 2, 32); },
                {{1, 0, 0}, 0},
                {2, 2},
                2 * 0.5 * 2},
        CapCase{"ThickTubeAcross",
                [] { return tubeMesh(0.5f, 1, 2, 32); },
                {{0, 1, 0}, 0.3f},
                {1, 0},
                polygonArea(1, 32) - polygonArea(0.5, 32)},
        CapCase{"TorusAlongTheRing",
                [] { return torusMesh(1, 0.3f, 48, 24); },
                {{0, 1, 0}, 0},
                {1, 0},
                polygonArea(1.3, 48) - polygonArea(0.7, 48)},
        CapCase{"UAcrossBothLegs", [] { return uShapeMesh(); }, {{0, 1, 0}, -2}, {2, 2}, 2},
        CapCase{"SpiralPrismAcross",
                [] { return spiralPrismMesh(); },
                {{0, 0, 1}, -0.1f},
                {1, 1},
                spiralArea()},
        CapCase{
            "UAlongItsFaceIsConcave", [] { return uShapeMesh(); }, {{0, 0, 1}, 0.1f}, {1, 1}, 7},
        // A box poking out of another: each part fills its own section, none is a hole.
        CapCase{
            "OverlappingBoxes",
            [] {
                // The small section lies wholly inside the large one, yet both count in full: 2 *
                // 2 plus 1 * 1. Treating the inner outline as a hole would give 3 and a ring.
                return merged(boxMesh(glm::vec3(2)), translated(boxMesh({1, 1, 3}), {0.4f, 0, 0}));
            },
            {{0, 0, 1}, 0.2f},
            {2, 2},
            4 + 1},
        // A tube sunk into a box: its hole stays its own, the box's section stays whole.
        CapCase{"TubeInsideABox",
                [] {
                    // The tube is 4 tall and the box 3, so the tube passes right through. The box
                    // gives a disk and the tube a ring, hence two components with Euler number 1 +
                    // 0.
                    return merged(boxMesh({3, 3, 3}), tubeMesh(0.5f, 1, 4, 32));
                },
                {{0, 1, 0}, 0.1f},
                {2, 1},
                9 + polygonArea(1, 32) - polygonArea(0.5, 32)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshSlicer, OverlappingPartsDoNotPunchHolesInEachOther) {
    const Mesh mesh = merged(boxMesh({3, 3, 3}), tubeMesh(0.5f, 1, 4, 32));
    const std::optional<SliceResult> cut = slice(mesh, {{0, 1, 0}, 0.1f});
    ASSERT_TRUE(cut);
    const size_t capSlot = cut->below.submeshes.size() - 1;
    // coverage() counts along the whole line in both directions, so probe points at y = 0 find the
    // cap at y = -0.1. The tube wall lies between radius 0.5 and 1 and the box reaches x = 1.5,
    // which puts 0, 0.75 and 1.3 in three different zones.
    const glm::vec3 up{0, 1, 0};
    EXPECT_EQ(coverage(cut->below, capSlot, {0, 0, 0}, up), 1) << "the tube's hole, box only";
    EXPECT_EQ(coverage(cut->below, capSlot, {0.75f, 0, 0}, up), 2) << "tube wall over the box";
    EXPECT_EQ(coverage(cut->below, capSlot, {1.3f, 0, 0}, up), 1) << "box only";
}

TEST(MeshSlicer, NothingToCutWhenThePlaneMissesOrOnlyTouches) {
    const Mesh box = boxMesh(glm::vec3(2));
    const Plane planes[] = {
        {{0, 1, 0}, -5},                                            // misses
        {{0, 1, 0}, -1},                                            // lies on the top face
        Plane::fromPointNormal({1, 1, 1}, {1, 1, 1}),               // touches a corner
        Plane::fromPointNormal({1, 1, 1}, {-1, -1, -1}),            // the same, facing in
        Plane::fromPointNormal({1, 1, 0}, glm::vec3(1, 1, 0)),      // touches an edge
        Plane::fromPointNormal(kFar + glm::vec3(1), glm::vec3(1)),  // a far corner, far away
    };
    for (size_t i = 0; i < std::size(planes); ++i) {
        // Only the last plane is paired with the box moved to kFar, so a new plane for the box at
        // the origin has to go before it.
        const Mesh mesh = i + 1 == std::size(planes) ? translated(box, kFar) : box;
        EXPECT_FALSE(slice(mesh, planes[i])) << "plane " << i;
    }
    EXPECT_FALSE(slice(Mesh{}, {{0, 1, 0}, 0}));
    // A zero normal gives every point the same signed distance, so there are no two sides to
    // separate.
    EXPECT_FALSE(slice(box, {{0, 0, 0}, 0})) << "no normal";
}

TEST(MeshSlicer, CapsFaceOutOfEachHalfWithTheInsideColourAndPlanarUvs) {
    Mesh mesh = sphereMesh(1, 24, 12);
    // The surface gets one colour that differs from the cap colour, so a cap vertex that took its
    // colour from the surface would show up below.
    mesh.colours.assign(mesh.positions.size(), glm::vec4(0, 0, 1, 1));
    const Plane plane{kOblique, 0.2f};
    SliceOptions options;
    options.capColour = {1, 0.2f, 0.4f, 1};
    options.capUvScale = 2;
    const std::optional<SliceResult> cut = slice(mesh, plane, options);
    ASSERT_TRUE(cut);
    // The above half has its material on the side the normal points to, so its cap must face
    // against the normal; the cap of the below half faces along it.
    for (const auto& [half, outward] :
         {std::pair{&cut->above, -plane.normal}, std::pair{&cut->below, plane.normal}}) {
        ASSERT_EQ(half->submeshes.size(), 2u);
        const auto& cap = half->submeshes[1];
        ASSERT_FALSE(cap.empty());
        for (size_t i = 0; i + 2 < cap.size(); i += 3) {
            const glm::vec3 a = half->positions[cap[i]];
            const glm::vec3 n =
                glm::cross(half->positions[cap[i + 1]] - a, half->positions[cap[i + 2]] - a);
            // Zero is let through because a triangle with no area has no direction; only one
            // turned the wrong way fails.
            EXPECT_GE(glm::dot(n, outward), 0) << "cap triangle wound inward";
        }
        for (uint32_t v : cap) {
            EXPECT_NEAR(glm::distance(half->normals[v], outward), 0, 1e-6);
            EXPECT_EQ(half->colours[v], options.capColour);
        }
        // UVs are plane coordinates: distances in UV space are twice those in space.
        const glm::vec3 a = half->positions[cap[0]], b = half->positions[cap[1]];
        EXPECT_NEAR(glm::distance(half->uvs[cap[0]], half->uvs[cap[1]]), 2 * glm::distance(a, b),
                    1e-5);
    }
}

TEST(MeshSlicer, CutVerticesInterpolateTheAttributesOfTheirEdge) {
    // Attributes that vary linearly over space must read the same function at the cut.
    Mesh mesh = boxMesh({2, 2, 2});
    // Interpolating along an edge is linear, so it reproduces a linear function exactly up to
    // rounding. The box spans -1 to 1, which maps to channels from 0.25 to 0.75.
    auto colourAt = [](const glm::vec3& p) { return glm::vec4(p * 0.25f + 0.5f, 1); };
    auto uvAt = [](const glm::vec3& p) { return glm::vec2(p.x + 2 * p.y, p.z); };
    mesh.colours.clear();
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
        mesh.colours.push_back(colourAt(mesh.positions[v]));
        mesh.uvs[v] = uvAt(mesh.positions[v]);
    }
    const std::optional<SliceResult> cut = slice(mesh, {kOblique, 0.3f});
    ASSERT_TRUE(cut);
    // Only slot 0 is read: the cap in slot 1 has its own colour, UVs and normal, which do not
    // follow these functions.
    for (const Mesh* half : {&cut->above, &cut->below})
        for (uint32_t v : half->submeshes[0]) {
            const glm::vec3 p = half->positions[v];
            EXPECT_NEAR(glm::distance(half->colours[v], colourAt(p)), 0, 1e-5);
            EXPECT_NEAR(glm::distance(half->uvs[v], uvAt(p)), 0, 1e-5);
            EXPECT_NEAR(glm::length(half->normals[v]), 1, 1e-5);
        }
}

TEST(MeshSlicer, OtherSubmeshesKeepTheirSlotsAndCapsCanJoinAnExistingOne) {
    // The +X face of the box in slot 1, the rest in slot 0.
    Mesh mesh = boxMesh({2, 2, 2});
    std::vector<uint32_t> rest, side;
    const auto& all = mesh.submeshes[0];
    for (size_t i = 0; i < all.size(); i += 3) {
        // The normal of the first corner decides for the whole triangle, which relies on flat face
        // normals. A corner normal averaged over three faces would have x near 0.58 and pass the
        // test as well.
        auto& to = mesh.normals[all[i]].x > 0.5f ? side : rest;
        to.insert(to.end(), &all[i], &all[i] + 3);
    }
    // `all` refers to the old slot 0, so it must not be read after this assignment.
    mesh.submeshes = {rest, side};
    const Plane plane{{0, 1, 0}, 0.25f};

    const std::optional<SliceResult> fresh = slice(mesh, plane);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->above.submeshes.size(), 3u);
    ASSERT_FALSE(fresh->above.submeshes[1].empty());
    // Exact equality holds because a new vertex on this face lies between two ends that both have
    // x = 1.
    for (uint32_t v : fresh->above.submeshes[1]) EXPECT_EQ(fresh->above.positions[v].x, 1);
    EXPECT_NEAR(area(fresh->above, 2), 4, 1e-5);

    SliceOptions intoSlot;
    intoSlot.capSubmesh = 1;
    const std::optional<SliceResult> joined = slice(mesh, plane, intoSlot);
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->above.submeshes.size(), 2u);
    // The plane is at y = -0.25, so the side face keeps 2 * 1.25 = 2.5 above it, and with the cap
    // of 2 * 2 the shared slot holds 6.5.
    EXPECT_NEAR(area(joined->above, 1), area(fresh->above, 1) + 4, 1e-5);
    EXPECT_EQ(closedSurfaceFault(joined->above), "");
}

TEST(MeshSlicer, HalvesStayClosedThroughTenCutsInARow) {
    // A constant seed repeats the same run of planes each time, so a failing cut can be found
    // again by its trace number.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    Mesh piece = torusMesh(1, 0.4f, 32, 16);
    SliceOptions options;
    for (int i = 0; i < 10; ++i) {
        // The centre of the bounds can lie in empty space, as in the hole of the torus, so a plane
        // near it need not meet the piece.
        const glm::vec3 centre = piece.bounds().center();
        const glm::vec3 normal =
            glm::normalize(glm::vec3(unit(random), unit(random), unit(random)));
        const glm::vec3 through =
            centre + 0.1f * glm::vec3(unit(random), unit(random), unit(random));
        const Plane plane = Plane::fromPointNormal(through, normal);
        const std::optional<SliceResult> cut = slice(piece, plane, options);
        if (!cut) continue;  // an offset that missed a thin piece
        SCOPED_TRACE("cut " + std::to_string(i));
        expectCleanCut(piece, plane, *cut);
        ASSERT_EQ(cut->above.submeshes.size(), 2u) << "the inside slot is reused";
        // Set only after a cut that worked. The first one appends slot 1, and from then on each
        // cap goes there; otherwise the slot count would grow with every cut and the check above
        // would fail.
        options.capSubmesh = 1;
        // Keeping the larger half leaves at least about 1/1024 of the torus after ten cuts, so the
        // piece does not vanish early.
        piece = meshVolume(cut->above) > meshVolume(cut->below) ? cut->above : cut->below;
    }
}

// Its tables outlive each cut: a slicer that cut other meshes before, into the same halves, must
// give what a new one gives.
TEST(MeshSlicer, AReusedSlicerCutsLikeANewOne) {
    const Mesh sphere = sphereMesh(1, 48, 24), box = boxMesh({1, 2, 1});
    const Mesh spiral = spiralPrismMesh(), torus = torusMesh(1, 0.3f, 32, 16);
    const Plane plane{kOblique, 0.05f};
    MeshSlicer reused;
    SliceResult kept;
    // Sizes go up and down and two meshes come back later, so entries left over from a larger or
    // different mesh would have a chance to show. `kept` is passed on without being cleared.
    for (const Mesh* mesh : {&sphere, &box, &spiral, &sphere, &torus, &box}) {
        ASSERT_TRUE(reused.slice(*mesh, plane, {}, kept));
        MeshSlicer fresh;
        SliceResult expected;
        ASSERT_TRUE(fresh.slice(*mesh, plane, {}, expected));
        for (const auto& [got, want] :
             {std::pair{&kept.above, &expected.above}, std::pair{&kept.below, &expected.below}}) {
            // Compared exactly, with no tolerance: the same input has to give the same vertices in
            // the same order, not just an equal shape.
            EXPECT_EQ(got->positions, want->positions);
            EXPECT_EQ(got->normals, want->normals);
            EXPECT_EQ(got->uvs, want->uvs);
            EXPECT_EQ(got->submeshes, want->submeshes);
        }
    }
}

TEST(MeshSlicer, SurvivesDegenerateTriangles) {
    Mesh mesh = sphereMesh(1, 16, 8);
    auto& tris = mesh.submeshes[0];
    // Copied as values, because the insert below may move the storage of `tris`.
    const uint32_t a = tris[0], b = tris[1];
    // A sliver on the plane, a needle across it and a triangle folded onto one edge.
    mesh.positions.push_back({0.5f, 0, 0});
    mesh.positions.push_back({0.25f, 0, 0});
    // The new vertices get zero normals. Dividing such a normal by its own length gives NaN, which
    // the checks below would catch.
    mesh.normals.resize(mesh.positions.size(), glm::vec3(0));
    mesh.uvs.resize(mesh.positions.size(), glm::vec2(0));
    const auto p = uint32_t(mesh.positions.size() - 2), q = p + 1;
    // Each of the three triangles names one vertex twice, so it has no area and adds nothing to
    // the volume compared at the end.
    tris.insert(tris.end(), {p, q, p, a, a, b, a, b, a});
    const std::optional<SliceResult> cut = slice(mesh, {{0, 1, 0}, 0.01f});
    ASSERT_TRUE(cut);
    for (const Mesh* half : {&cut->above, &cut->below}) {
        for (const glm::vec3& v : half->positions) ASSERT_FALSE(glm::any(glm::isnan(v)));
        for (const glm::vec3& n : half->normals) ASSERT_FALSE(glm::any(glm::isnan(n)));
    }
    EXPECT_NEAR(meshVolume(cut->above) + meshVolume(cut->below), meshVolume(mesh),
                1e-3 * meshVolume(mesh));
}

// A triangle naming a vertex that does not exist is left out, wherever it sits among whole ones
// and however far past the last vertex it points.
TEST(MeshSlicer, LeavesOutTrianglesWithIndicesPastTheLastVertex) {
    const Mesh clean = sphereMesh(1, 32, 16);
    const Plane plane{kOblique, 0.1f};
    const std::optional<SliceResult> want = slice(clean, plane);
    ASSERT_TRUE(want);
    const auto count = uint32_t(clean.positions.size());
    // From the first index past the end to the largest one. Some of these trip narrower
    // arithmetic: 2^24 + 3 has no exact float, 2^31 is negative as a signed 32-bit value, and
    // adding 1 to ~0u wraps to 0.
    for (const uint32_t stray : {count, count + 7, (1u << 24) + 3, 1u << 31, ~0u}) {
        SCOPED_TRACE(stray);
        Mesh mesh = clean;
        // The insert position has to be a multiple of 3. Anywhere else, the corners after it would
        // regroup into different triangles.
        auto& tris = mesh.submeshes[0];
        // Near a pole, far from the cut, among triangles that are whole.
        tris.insert(tris.begin() + 3 * 40, {0, stray, 1});
        const std::optional<SliceResult> got = slice(mesh, plane);
        ASSERT_TRUE(got);
        // The stray triangle must leave no trace, so even the order of vertices and triangles has
        // to match the cut of the clean mesh.
        EXPECT_EQ(got->above.positions, want->above.positions);
        EXPECT_EQ(got->above.submeshes, want->above.submeshes);
        EXPECT_EQ(got->below.submeshes, want->below.submeshes);
    }
}

}  // namespace
}  // namespace bw::test
