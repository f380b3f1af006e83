/*
 * Collects the world-space triangles, carves and links a navmesh is built from. A box becomes a
 * mesh, and each mesh appends its placed vertices, its triangles and one walkable mark per
 * triangle; a mesh nobody may stand on also leaves a convex prism to carve. Triangles index the
 * shared vertex list, so vertices may be appended but not removed or reordered. The hash takes
 * everything in order, so the same content added in another order gives another key.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>

#include "engine/nav/internal/nav_hash.h"

namespace bw {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the way from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain over the (x, z) shadow of the points.
std::vector<glm::vec2> convexFootprint(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec2> p;
    p.reserve(points.size());
    for (const glm::vec3& v : points) p.emplace_back(v.x, v.z);
    std::sort(p.begin(), p.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    // Fewer than three distinct points enclose nothing; addMesh then adds no carve.
    if (p.size() < 3) return p;
    std::vector<glm::vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The way back builds the other chain. The bound starts one past the finished chain, so
    // popping cannot eat into it.
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The walk back ends on the first point again, so the repeat is dropped. Points on one line
    // leave two corners.
    hull.resize(k - 1);
    return hull;
}

// Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
const std::vector<int> kBoxTriangles = {
    0, 4, 6, 0, 6, 2,  // -x
    1, 3, 7, 1, 7, 5,  // +x
    0, 1, 5, 0, 5, 4,  // -y
    2, 6, 7, 2, 7, 3,  // +y
    0, 2, 3, 0, 3, 1,  // -z
    4, 5, 7, 4, 7, 6,  // +z
};

}  // namespace

bool NavGeometry::addMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& localVertices,
                          const std::vector<int>& indices, bool canStand) {
    // Checked before anything is appended, so a refused mesh leaves the geometry as it was.
    for (int index : indices)
        if (index < 0 || size_t(index) >= localVertices.size()) return false;
    if (localVertices.empty()) return true;
    const int first = int(vertices.size());
    for (const glm::vec3& v : localVertices) vertices.emplace_back(toWorld * glm::vec4(v, 1));
    // A mirroring scale turns the faces inside out.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles.push_back(first + indices[i]);
        triangles.push_back(first + indices[i + (mirrored ? 2 : 1)]);
        triangles.push_back(first + indices[i + (mirrored ? 1 : 2)]);
        walkable.push_back(canStand ? 1 : 0);
    }
    if (canStand) return true;

    // Vertices no triangle uses count toward the footprint and the heights too.
    const std::vector<glm::vec3> placed(vertices.begin() + first, vertices.end());
    NavCarve carve{convexFootprint(placed), placed.front().y, placed.front().y};
    for (const glm::vec3& v : placed) {
        carve.minY = std::min(carve.minY, v.y);
        carve.maxY = std::max(carve.maxY, v.y);
    }
    if (carve.footprint.size() >= 3) carves.push_back(std::move(carve));
    return true;
}

bool NavGeometry::addBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size,
                         bool canStand) {
    std::vector<glm::vec3> corners;
    // Corner 5 is binary 101: +x, -y, +z. kBoxTriangles relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 unit((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                             (i & 4) ? 0.5f : -0.5f);
        corners.push_back(center + unit * size);
    }
    return addMesh(toWorld, corners, kBoxTriangles, canStand);
}

bool NavGeometry::hasWalkable() const {
    return std::find(walkable.begin(), walkable.end(), 1) != walkable.end();
}

Bounds NavGeometry::bounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices.front(), vertices.front()};
    for (const glm::vec3& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

uint64_t NavGeometry::hash() const {
    NavHash h;
    h.addAll(vertices);
    h.addAll(triangles);
    h.addAll(walkable);
    // The count goes in first, so that items of one list cannot pass for items of the next.
    h.add(carves.size());
    for (const NavCarve& c : carves) {
        h.addAll(c.footprint);
        h.add(c.minY);
        h.add(c.maxY);
    }
    h.add(links.size());
    for (const NavLink& l : links) {
        h.add(l.start);
        h.add(l.end);
        h.add(l.bidirectional);
        h.add(l.cost);
    }
    return h.value();
}

}  // namespace bw
