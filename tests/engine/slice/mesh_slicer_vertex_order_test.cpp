#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>

#include "engine/slice/mesh_slicer.h"
#include "slice_test_meshes.h"

namespace bw::test {
namespace {

// Two apexes over a ring of `ring` vertices, one vertex each; the lower apex is vertex `low`
// of the vertex order. Closed and wound outward.
Mesh bipyramid(uint32_t ring, uint32_t low) {
    const uint32_t count = ring + 2;
    std::vector<uint32_t> slot(count);  // where each vertex of the plain order goes
    std::iota(slot.begin(), slot.end(), 0u);
    std::swap(slot[ring + 1], slot[low]);
    Mesh mesh;
    mesh.positions.resize(count);
    for (uint32_t k = 0; k < ring; ++k) {
        const float a = 6.2831853f * float(k) / float(ring);
        mesh.positions[slot[k]] = {std::cos(a), 0, std::sin(a)};
    }
    mesh.positions[slot[ring]] = {0, 1, 0};
    mesh.positions[slot[ring + 1]] = {0, -1, 0};
    std::vector<uint32_t>& triangles = mesh.submeshes.emplace_back();
    for (uint32_t k = 0; k < ring; ++k) {
        const uint32_t a = slot[k], b = slot[(k + 1) % ring];
        triangles.insert(triangles.end(), {a, slot[ring], b, b, slot[ring + 1], a});
    }
    return mesh;
}

// A plane that leaves one vertex alone on a side must cut, wherever that vertex sits among
// the others: in a block of four or eight, in the block where a run ends, or after the last
// whole block. 33 and 37 vertices: the blocks of four end on a block of eight or half of one.
TEST(MeshSlicerVertexOrder, ALoneVertexPastThePlaneIsFoundAtEveryPlaceInTheOrder) {
    const struct {
        const char* side;
        Plane plane;
    } kCases[] = {{"alone below", {{0, 1, 0}, 0.5f}}, {"alone above", {{0, -1, 0}, 0.5f}}};
    for (const uint32_t ring : {31u, 35u})
        for (const auto& c : kCases)
            for (uint32_t low = 0; low < ring + 2; ++low) {
                SCOPED_TRACE(testing::Message()
                             << ring + 2 << " vertices, " << c.side << ", apex at " << low);
                const Mesh mesh = bipyramid(ring, low);
                ASSERT_EQ(closedSurfaceFault(mesh), "");
                const std::optional<SliceResult> cut = slice(mesh, c.plane);
                ASSERT_TRUE(cut);
                EXPECT_EQ(closedSurfaceFault(cut->above), "");
                EXPECT_EQ(closedSurfaceFault(cut->below), "");
                for (const glm::vec3& p : cut->above.positions)
                    ASSERT_GE(c.plane.signedDistance(p), -1e-5f);
                for (const glm::vec3& p : cut->below.positions)
                    ASSERT_LE(c.plane.signedDistance(p), 1e-5f);
            }
}

}  // namespace
}  // namespace bw::test
