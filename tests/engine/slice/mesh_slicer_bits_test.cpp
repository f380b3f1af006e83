#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/shape_builder.h"
#include "engine/slice/mesh_slicer.h"
#include "slice_test_meshes.h"

namespace bw::test {
namespace {

// The halves of every cut are hashed and compared with the hash of the x86-64 build, so the
// four-lane passes on arm64 (NEON), the AVX2 ones and the plain ones give the same bits. The
// meshes are made with exact operations only (no sine or cosine, whose last bit differs between
// the maths libraries of the two machines).
constexpr uint64_t kX86Hash = 0x8180662279b41338;

// An octahedron split `levels` times and pushed out to the unit sphere: a ball of many blocks of
// triangles built with square roots alone.
Mesh ball(int levels) {
    Mesh mesh;
    std::vector<glm::vec3> triangles = {
        {1, 0, 0},  {0, 1, 0},  {0, 0, 1},  {0, 1, 0},  {-1, 0, 0}, {0, 0, 1},
        {-1, 0, 0}, {0, -1, 0}, {0, 0, 1},  {0, -1, 0}, {1, 0, 0},  {0, 0, 1},
        {0, 1, 0},  {1, 0, 0},  {0, 0, -1}, {-1, 0, 0}, {0, 1, 0},  {0, 0, -1},
        {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0},  {0, -1, 0}, {0, 0, -1},
    };
    for (int level = 0; level < levels; ++level) {
        std::vector<glm::vec3> finer;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            const glm::vec3 a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            const glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c),
                            ca = glm::normalize(c + a);
            finer.insert(finer.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
        }
        triangles = std::move(finer);
    }
    mesh.submeshes.emplace_back();
    for (const glm::vec3& p : triangles) {
        mesh.submeshes[0].push_back(uint32_t(mesh.positions.size()));
        mesh.positions.push_back(p);
        mesh.normals.push_back(p);
        mesh.uvs.emplace_back(p.x * 0.5f + 0.5f, p.z * 0.5f + 0.5f);
        mesh.colours.emplace_back(p * 0.5f + 0.5f, 1);
    }
    return mesh;
}

// FNV-1a over the bytes of every array of both halves.
struct Hash {
    uint64_t value = 0xcbf29ce484222325ull;

    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    template <class T>
    void add(const std::vector<T>& values) {
        const uint64_t count = values.size();
        add(&count, sizeof count);
        add(values.data(), values.size() * sizeof(T));
    }
    void add(const Mesh& mesh) {
        add(mesh.positions);
        add(mesh.normals);
        add(mesh.uvs);
        add(mesh.colours);
        for (const auto& indices : mesh.submeshes) add(indices);
    }
};

Plane plane(const glm::vec3& normal, float distance) {
    return Plane{glm::normalize(normal), distance};
}

TEST(MeshSlicerBits, HalvesOfFixedCutsHashAsOnX86) {
    const glm::vec3 far(2e4f, -1e4f, 3e3f);
    const Mesh sphere = ball(4);
    struct Case {
        Mesh mesh;
        Plane plane;
    };
    const std::vector<Case> cases = {
        {sphere, plane({0.3f, 1, -0.2f}, 0.1f)},
        {sphere, plane({0, 1, 0}, 0)},  // along an edge loop: vertices on the plane
        {translated(sphere, far),
         Plane::fromPointNormal(far + glm::vec3(0.1f, 0, 0), {-0.7f, 0.2f, 0.4f})},
        {shuffledVertices(sphere, 5), plane({1, -0.5f, 0.25f}, -0.3f)},
        {boxMesh({2, 1, 3}), plane({0.2f, 0.9f, 0.1f}, 0.05f)},
        {uShapeMesh(), plane({0, 1, 0}, -2)},  // through both legs: two cap loops
        {merged(boxMesh(glm::vec3(2)), translated(boxMesh({1, 1, 3}), {0.4f, 0, 0})),
         plane({0.1f, 0.2f, 1}, -0.6f)},
    };
    MeshSlicer slicer;
    SliceOptions options;
    options.capColour = {0.8f, 0.1f, 0.1f, 1};
    options.capUvScale = 0.5f;
    Hash hash;
    for (size_t i = 0; i < cases.size(); ++i) {
        SliceResult cut;
        ASSERT_TRUE(slicer.slice(cases[i].mesh, cases[i].plane, options, cut)) << "cut " << i;
        hash.add(cut.above);
        hash.add(cut.below);
        // A half cut again, its cap slot passed on, as the game cuts pieces.
        SliceResult again;
        SliceOptions second = options;
        second.capSubmesh = cut.above.submeshes.size() - 1;
        const Plane through = Plane::fromPointNormal(cut.above.bounds().center(), {1, 0.1f, 0.3f});
        ASSERT_TRUE(slicer.slice(cut.above, through, second, again)) << "second cut " << i;
        hash.add(again.above);
        hash.add(again.below);
    }
    std::printf("slice hash: 0x%016" PRIx64 "\n", hash.value);
    EXPECT_EQ(hash.value, kX86Hash);
}

}  // namespace
}  // namespace bw::test
