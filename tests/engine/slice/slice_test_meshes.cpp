/*
 * Builds closed shapes for the slicing tests and measures meshes without using the slicer. The
 * builders fill one submesh and wind it outward, either by hand or by flipping it when its signed
 * volume is negative, before they compute normals. The closedness and topology checks first weld
 * vertices at equal positions, since a mesh may repeat a position to carry different attributes.
 * Area and line coverage work on the triangles directly, in double precision.
 */
#include "slice_test_meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <tuple>

#include "engine/slice/internal/mesh_volume.h"

namespace bw::test {

namespace {

using Key = std::tuple<float, float, float>;

// Welded position ids of every vertex.
std::vector<int> weldIds(const Mesh& mesh) {
    // Ids count up in order of first appearance, and emplace returns the old entry for a known
    // position: A, B, A gives 0, 1, 0. Positions match exactly or not at all, so two that differ
    // in the last bit stay apart.
    std::map<Key, int> ids;
    std::vector<int> out;
    for (const glm::vec3& p : mesh.positions)
        out.push_back(
            ids.emplace(Key{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}, int(ids.size())).first->second);
    return out;
}

// Turns all triangles or none, so the mesh must already be wound consistently. Swapping two
// corners reverses a triangle without moving it.
void flipIfInward(Mesh& mesh) {
    if (meshVolume(mesh) >= 0) return;
    for (auto& s : mesh.submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) std::swap(s[i + 1], s[i + 2]);
}

}  // namespace

Mesh tubeMesh(float innerRadius, float outerRadius, float height, int segments) {
    const float h = height / 2;
    const glm::vec2 profile[] = {
        {innerRadius, -h}, {outerRadius, -h}, {outerRadius, h}, {innerRadius, h}};
    Mesh mesh;
    mesh.submeshes.resize(1);
    for (int s = 0; s < segments; ++s) {
        const float angle = 2 * 3.14159265f * float(s) / float(segments);
        for (const glm::vec2& p : profile)
            mesh.positions.emplace_back(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
    }
    // Both indices wrap, which closes the ring and the profile. With 32 segments, at(32, 4) is
    // vertex 0 again.
    auto at = [&](int s, int k) { return uint32_t((s % segments) * 4 + k % 4); };
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < 4; ++k)
            mesh.submeshes[0].insert(mesh.submeshes[0].end(),
                                     {at(s, k), at(s + 1, k), at(s + 1, k + 1), at(s, k),
                                      at(s + 1, k + 1), at(s, k + 1)});
    // Has to come before the normals, whose direction follows from the winding.
    flipIfInward(mesh);
    mesh.recalculateNormals();
    return mesh;
}

Mesh uShapeMesh() {
    const glm::vec2 outline[] = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Six triangles fill the concave outline of eight corners without covering the gap between the
    // legs; their areas add up to 7. They run counter-clockwise seen from +Z, so the back face
    // swaps two corners to look the other way.
    const uint32_t face[] = {0, 1, 4, 1, 2, 3, 1, 3, 4, 0, 4, 5, 0, 5, 7, 5, 6, 7};
    Mesh mesh;
    mesh.submeshes.resize(1);
    auto& tris = mesh.submeshes[0];
    for (float z : {0.5f, -0.5f})
        for (const glm::vec2& p : outline) mesh.positions.emplace_back(p, z);
    for (size_t i = 0; i < std::size(face); i += 3) {
        tris.insert(tris.end(), {face[i], face[i + 1], face[i + 2]});              // front
        tris.insert(tris.end(), {8 + face[i], 8 + face[i + 2], 8 + face[i + 1]});  // back
    }
    // Vertices 0 to 7 are the front outline and 8 to 15 the back one. The remainder joins the last
    // side to corner 0.
    for (uint32_t i = 0; i < 8; ++i) {
        const uint32_t j = (i + 1) % 8;
        tris.insert(tris.end(), {8 + i, 8 + j, j, 8 + i, j, i});
    }
    mesh.recalculateNormals();
    return mesh;
}

namespace {

// Three turns of a band 0.1 wide, outer edge out, inner edge back: each turn's inner edge is a
// row of reflex corners facing the next turn.
constexpr int kSpiralSamples = 180;
glm::vec2 spiralPoint(int i, float offset) {
    // Each sample turns 12 degrees, and 180 of them make three turns. The radius grows by 0.25 per
    // turn, from 0.3 to 1.05, so a band 0.1 wide leaves a gap of 0.15 to the next turn.
    const double angle = 6 * 3.14159265358979 * i / kSpiralSamples;
    const double radius = 0.3 + 0.25 * angle / (2 * 3.14159265358979) + offset;
    return glm::vec2(radius * std::cos(angle), radius * std::sin(angle));
}

}  // namespace

Mesh spiralPrismMesh() {
    Mesh mesh;
    mesh.submeshes.resize(1);
    auto& tris = mesh.submeshes[0];
    // Per sample: outer front, inner front, outer back, inner back.
    for (int i = 0; i <= kSpiralSamples; ++i)
        for (float z : {0.5f, -0.5f})
            for (float offset : {0.05f, -0.05f})
                mesh.positions.emplace_back(spiralPoint(i, offset), z);
    auto at = [](int i, int k) { return uint32_t(4 * i + k); };
    // The corners must go around the quad in order, because both triangles share the diagonal from
    // a to c.
    auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        tris.insert(tris.end(), {a, b, c, a, c, d});
    };
    for (int i = 0; i < kSpiralSamples; ++i) {
        quad(at(i, 0), at(i + 1, 0), at(i + 1, 1), at(i, 1));  // front
        quad(at(i, 2), at(i, 3), at(i + 1, 3), at(i + 1, 2));  // back
        quad(at(i, 0), at(i, 2), at(i + 1, 2), at(i + 1, 0));  // outer side
        quad(at(i, 1), at(i + 1, 1), at(i + 1, 3), at(i, 3));  // inner side
    }
    // The band does not join up with itself, so its two ends need a quad each to close the
    // surface.
    const int last = kSpiralSamples;
    quad(at(0, 0), at(0, 1), at(0, 3), at(0, 2));              // start
    quad(at(last, 0), at(last, 2), at(last, 3), at(last, 1));  // end
    flipIfInward(mesh);
    mesh.recalculateNormals();
    return mesh;
}

double spiralArea() {
    // Uses the same samples as the prism, so the result is the area of the faceted section rather
    // than of a smooth spiral.
    std::vector<glm::vec2> outline;
    for (int i = 0; i <= kSpiralSamples; ++i) outline.push_back(spiralPoint(i, 0.05f));
    for (int i = kSpiralSamples; i >= 0; --i) outline.push_back(spiralPoint(i, -0.05f));
    // Sums twice the signed area, with j one corner behind i and starting at the last to close the
    // outline. A unit square sums to 2 and gives 1; the absolute value drops the direction of
    // travel.
    double sum = 0;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        sum += double(outline[j].x) * outline[i].y - double(outline[j].y) * outline[i].x;
    return std::abs(sum) / 2;
}

Mesh shuffledVertices(const Mesh& mesh, unsigned seed) {
    std::vector<uint32_t> order(mesh.positions.size());
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    // The inverse of `order`, which names the old vertex for each new place. If order is {2, 0,
    // 1}, newIndex is {1, 2, 0}, and triangle {0, 1, 2} becomes {1, 2, 0}.
    std::vector<uint32_t> newIndex(order.size());
    Mesh out = mesh;
    for (size_t i = 0; i < order.size(); ++i) {
        newIndex[order[i]] = uint32_t(i);
        out.positions[i] = mesh.positions[order[i]];
        if (!mesh.normals.empty()) out.normals[i] = mesh.normals[order[i]];
        if (!mesh.uvs.empty()) out.uvs[i] = mesh.uvs[order[i]];
        if (!mesh.colours.empty()) out.colours[i] = mesh.colours[order[i]];
    }
    for (auto& s : out.submeshes)
        for (uint32_t& i : s) i = newIndex[i];
    return out;
}

Mesh translated(Mesh mesh, const glm::vec3& offset) {
    for (glm::vec3& p : mesh.positions) p += offset;
    return mesh;
}

Mesh merged(const Mesh& a, const Mesh& b) {
    Mesh out = a;
    // Indices of `b` move up by the vertex count of `a`: with 24 vertices in `a`, index 3 becomes
    // 27. Both meshes must carry the same attribute arrays, or these would no longer line up with
    // the positions, and `a` needs a slot 0.
    const auto base = uint32_t(a.positions.size());
    out.positions.insert(out.positions.end(), b.positions.begin(), b.positions.end());
    out.normals.insert(out.normals.end(), b.normals.begin(), b.normals.end());
    out.uvs.insert(out.uvs.end(), b.uvs.begin(), b.uvs.end());
    out.colours.insert(out.colours.end(), b.colours.begin(), b.colours.end());
    for (const auto& s : b.submeshes)
        for (uint32_t i : s) out.submeshes[0].push_back(base + i);
    return out;
}

std::string closedSurfaceFault(const Mesh& mesh) {
    const std::vector<int> id = weldIds(mesh);
    // Counts each edge by direction. Neighbours wound alike run their shared edge in opposite
    // directions, so a closed surface has one of each; a border has no reverse, and a doubled
    // triangle counts 2.
    std::map<std::pair<int, int>, int> directed;
    for (const auto& s : mesh.submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const int c[3] = {id[s[i]], id[s[i + 1]], id[s[i + 2]]};
            if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
            for (int k = 0; k < 3; ++k) ++directed[{c[k], c[(k + 1) % 3]}];
        }
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        const int reverse = back == directed.end() ? 0 : back->second;
        if (count != 1 || reverse != 1) {
            const glm::vec3 p =
                mesh.positions[size_t(std::find(id.begin(), id.end(), edge.first) - id.begin())];
            return "edge at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                   std::to_string(p.z) + ") runs " + std::to_string(count) + " times one way, " +
                   std::to_string(reverse) + " the other";
        }
    }
    return "";
}

double area(const Mesh& mesh, size_t submesh) {
    double sum = 0;
    const auto& s = mesh.submeshes[submesh];
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
        // Widened before subtracting, so that small triangles far from the origin lose no further
        // digits.
        const glm::dvec3 a(mesh.positions[s[i]]);
        sum += glm::length(glm::cross(glm::dvec3(mesh.positions[s[i + 1]]) - a,
                                      glm::dvec3(mesh.positions[s[i + 2]]) - a)) /
               2;
    }
    return sum;
}

SurfaceTopology topology(const Mesh& mesh, size_t submesh) {
    const std::vector<int> id = weldIds(mesh);
    std::vector<int> parent(mesh.positions.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Follows parents up to the vertex that is its own parent. Vertices with the same root are
    // connected through triangles of this submesh.
    auto root = [&](int v) {
        while (parent[size_t(v)] != v) v = parent[size_t(v)];
        return v;
    };
    std::set<int> vertices;
    std::set<std::pair<int, int>> edges;
    int faces = 0;
    const auto& s = mesh.submeshes[submesh];
    for (size_t i = 0; i + 2 < s.size(); i += 3, ++faces)
        for (int k = 0; k < 3; ++k) {
            const int a = id[s[i + size_t(k)]], b = id[s[i + size_t(k + 1) % 3]];
            vertices.insert(a);
            // Stored with the smaller id first, so an edge shared by two triangles counts once. A
            // square of two triangles has 4 vertices, 5 edges and 2 faces, which gives 4 - 5 + 2 =
            // 1.
            edges.insert({std::min(a, b), std::max(a, b)});
            parent[size_t(root(a))] = root(b);
        }
    std::set<int> roots;
    for (int v : vertices) roots.insert(root(v));
    return {int(roots.size()), int(vertices.size()) - int(edges.size()) + faces};
}

int coverage(const Mesh& mesh, size_t submesh, const glm::vec3& point, const glm::vec3& axis) {
    int hits = 0;
    const auto& s = mesh.submeshes[submesh];
    const glm::dvec3 o(point), d(axis);
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
        const glm::dvec3 a(mesh.positions[s[i]]), b(mesh.positions[s[i + 1]]),
            c(mesh.positions[s[i + 2]]);
        // Signs of the line against the three edges agree when it passes inside.
        const double u = glm::dot(d, glm::cross(b - o, c - o));
        const double v = glm::dot(d, glm::cross(c - o, a - o));
        const double w = glm::dot(d, glm::cross(a - o, b - o));
        // Either sign will do, so the winding does not matter. The comparisons are strict: a line
        // exactly through an edge counts for neither triangle beside it.
        if ((u > 0 && v > 0 && w > 0) || (u < 0 && v < 0 && w < 0)) ++hits;
    }
    return hits;
}

}  // namespace bw::test
