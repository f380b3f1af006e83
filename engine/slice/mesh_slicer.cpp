#include "engine/slice/mesh_slicer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/slice/cap_filler.h"
#include "engine/slice/cut_loops.h"
#include "engine/slice/flat_map.h"
#include "engine/slice/float4.h"

namespace bw {

namespace {

constexpr uint32_t kNone = ~0u;
constexpr int kBelowHalf = 0;
constexpr int kAboveHalf = 1;
constexpr uint32_t kAboveBit = 1u << 31;
constexpr uint32_t kIndexBits = kAboveBit - 1;

struct PositionKey {
    uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionHash {
    uint64_t operator()(const PositionKey& k) const {
        return mixBits((uint64_t(k.x) << 32 | k.y) ^ mixBits(k.z));
    }
};
PositionKey positionKey(const glm::vec3& p) {
    const glm::vec3 folded = p + glm::vec3(0.0f);  // -0 and +0 are the same place
    PositionKey key;
    std::memcpy(&key, &folded, sizeof key);
    return key;
}

// A point where the cut crosses the surface: on an edge, or a vertex lying on the plane. Seam
// copies of a vertex share it, so the cross-section closes.
struct CutPoint {
    glm::vec3 position;
    uint32_t source;  // the (welded) mesh vertex it starts from: its chain holds the point
    uint32_t other;   // the welded edge's other end; `source` for a vertex on the plane
    uint32_t next;    // the next point in the chain of `source`
};

// The output vertices where one triangle edge (or one vertex on the plane) meets the cut.
struct EdgeCut {
    uint32_t vertex[2];
    uint32_t point;
    uint32_t other;  // the edge's end above the plane; the low end itself when that is on it
    uint32_t next;   // the next edge cut in the chain of the low end
};

// What a cut knows about one mesh vertex, valid only in the cut whose stamp it carries, so a
// cut never clears per-vertex tables: its welded vertex, and the heads of its chains of edge
// cuts (by mesh edge, at the end below) and of cut points (by welded edge, at the lower id).
struct VertexLinks {
    uint32_t stamp;
    uint32_t weld;
    uint32_t edgeCuts;
    uint32_t points;
};

// A piece of a split triangle, held back until merged cut points show which pieces collapsed.
struct Piece {
    uint32_t vertex[3];
    uint32_t point[3];  // the cut point each corner sits on; kNone off the plane
    uint32_t submesh;
    int half;
};

// The bounds of the positions, and each one's signed distance dot(n, p - origin). Four vertices
// at a time fill three registers (x y z x, y z x y, z x y z) with no shuffling; the rest one by
// one, by the same arithmetic.
void measure(const std::vector<glm::vec3>& positions, const glm::vec3& n, const glm::vec3& origin,
             float* distances, glm::vec3& lo, glm::vec3& hi) {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    const float* f = &positions[0].x;  // glm::vec3 is three packed floats
    const size_t count = positions.size(), blocks = count / 4;
    lo = hi = positions[0];
    if (blocks > 0) {
        const Float4 o[3] = {{origin.x, origin.y, origin.z, origin.x},
                             {origin.y, origin.z, origin.x, origin.y},
                             {origin.z, origin.x, origin.y, origin.z}};
        const Float4 m[3] = {{n.x, n.y, n.z, n.x}, {n.y, n.z, n.x, n.y}, {n.z, n.x, n.y, n.z}};
        Float4 l[3], h[3];
        for (int r = 0; r < 3; ++r) l[r] = h[r] = load4(f + 4 * r);
        for (size_t b = 0; b < blocks; ++b, f += 12, distances += 4) {
            Float4 d[3];
            for (int r = 0; r < 3; ++r) {
                const Float4 v = load4(f + 4 * r);
                l[r] = v < l[r] ? v : l[r];
                h[r] = v > h[r] ? v : h[r];
                d[r] = (v - o[r]) * m[r];
            }
            distances[0] = d[0][0] + d[0][1] + d[0][2];
            distances[1] = d[0][3] + d[1][0] + d[1][1];
            distances[2] = d[1][2] + d[1][3] + d[2][0];
            distances[3] = d[2][1] + d[2][2] + d[2][3];
        }
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k) {
                const int axis = (4 * r + k) % 3;
                lo[axis] = std::min(lo[axis], l[r][k]);
                hi[axis] = std::max(hi[axis], h[r][k]);
            }
    }
    for (size_t v = 4 * blocks; v < count; ++v, ++distances) {
        const glm::vec3 p = positions[v];
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        *distances = glm::dot(n, p - origin);
    }
}

void appendTriangle(std::vector<uint32_t>& to, uint32_t a, uint32_t b, uint32_t c) {
    to.push_back(a);
    to.push_back(b);
    to.push_back(c);
}

bool collapsed(const Piece& p, const CutLoops& loops) {
    uint32_t r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = p.point[i] == kNone ? kNone : loops.representative(p.point[i]);
    const uint32_t* v = p.vertex;
    return v[0] == v[1] || v[1] == v[2] || v[0] == v[2] ||
           (r[0] != kNone && (r[0] == r[1] || r[0] == r[2])) || (r[1] != kNone && r[1] == r[2]);
}

}  // namespace

class MeshSlicer::Cut {
public:
    bool run(const Mesh& mesh, const Plane& plane, const SliceOptions& options, SliceResult& out);

private:
    bool classify(const Plane& plane);
    void startHalves(SliceResult& out);
    void splitTriangles();
    void writeVertices();
    void splitTriangle(uint32_t submesh, uint32_t a, uint32_t b, uint32_t c);
    uint32_t edgeCut(uint32_t a, uint32_t b);
    uint32_t pointOnEdge(uint32_t a, uint32_t b);
    uint32_t pointAtVertex(uint32_t v);
    void addVertices(int firstHalf, uint32_t a, uint32_t b, double t, const glm::vec3& position,
                     EdgeCut& cut);
    uint32_t weld(uint32_t v);
    VertexLinks& links(uint32_t v);
    void traceCrossSection();
    void emitCaps();
    void writeTriangles();
    void addCapVertices();
    uint32_t partOf(uint32_t point);
    int halfOf(uint32_t v) const { return int(place_[v] >> 31); }
    uint32_t indexOf(uint32_t v) const { return place_[v] & kIndexBits; }
    // Within the tolerance of the plane: such a vertex is its own cut point.
    bool onPlane(uint32_t v) const { return std::abs(distances_[v]) <= onPlane_; }

    const Mesh* mesh_ = nullptr;
    SliceOptions options_;
    Mesh* half_[2] = {};
    glm::dvec3 normal_{0};
    double distance_ = 0;
    double tolerance_ = 0;
    glm::dvec3 axisU_{0}, axisV_{0}, uvOrigin_{0};
    bool normals_ = false, uvs_ = false, colors_ = false;
    size_t capSlot_ = 0;
    size_t halfCount_[2] = {};

    std::vector<float> distances_;  // signed distances, per vertex
    // Per vertex: its half in the top bit (a vertex on the plane goes below), its index in that
    // half below it. One look-up per corner in the triangle pass.
    std::vector<uint32_t> place_;
    // Where the side changes along the mesh's vertex order: each run of vertices on one side
    // moves to its half in one block copy per attribute.
    struct Run {
        uint32_t begin;
        int half;
    };
    std::vector<Run> runs_;
    float onPlane_ = 0;  // the tolerance, as distances are stored

    std::vector<VertexLinks> links_;
    uint32_t stamp_ = 0;
    FlatMap<PositionKey, uint32_t, PositionHash> weldMap_;  // first vertex at a position
    std::vector<CutPoint> points_;
    std::vector<uint8_t> pinned_;  // cut points that are mesh vertices
    std::vector<EdgeCut> edgeCuts_;
    std::vector<CutSegment> segments_;
    std::vector<Piece> pieces_;
    std::vector<glm::dvec2> inPlane_;  // cut points in plane coordinates
    CutLoops loops_;
    CapFiller filler_;
    std::vector<uint32_t> capTriangles_;
    std::vector<uint32_t> capVertices_;  // cut point -> cap vertex, in both halves
    std::vector<uint32_t> capPoints_;    // cap vertex -> cut point
    std::vector<uint32_t> parts_;
    Mesh cutVertices_[2];             // per half, until the half's own vertices are written
    std::vector<uint32_t> whole_[2];  // whole triangles per half, submesh after submesh
    std::vector<size_t> wholeEnd_[2];
    std::vector<uint32_t> capIndices_[2];
    std::vector<size_t> pieceCount_[2];
};

bool MeshSlicer::Cut::run(const Mesh& mesh, const Plane& plane, const SliceOptions& options,
                          SliceResult& out) {
    mesh_ = &mesh;
    options_ = options;
    if (!classify(plane)) return false;
    startHalves(out);
    splitTriangles();
    writeVertices();
    traceCrossSection();
    emitCaps();
    writeTriangles();
    out.below.changed();
    out.above.changed();
    return true;
}

bool MeshSlicer::Cut::classify(const Plane& plane) {
    const std::vector<glm::vec3>& positions = mesh_->positions;
    const size_t count = positions.size();
    const glm::dvec3 given(plane.normal);
    const double length = glm::length(given);
    if (count == 0 || !(length > 1e-12) || !std::isfinite(length) || !std::isfinite(plane.distance))
        return false;
    normal_ = given / length;
    distance_ = double(plane.distance) / length;

    // Measured from a point of the plane next to the mesh: differences of nearby floats are
    // exact, so float arithmetic keeps its precision far from the origin.
    const glm::dvec3 first(positions[0]);
    const auto origin = glm::vec3(first - normal_ * (glm::dot(normal_, first) + distance_));
    distances_.resize(count);
    float* distances = distances_.data();
    glm::vec3 lo, hi;
    measure(positions, glm::vec3(normal_), origin, distances, lo, hi);
    // Relative to the mesh's size, and no finer than float positions resolve where it sits.
    const glm::vec3 far = glm::max(glm::abs(lo), glm::abs(hi));
    const double magnitude =
        std::max({double(far.x), double(far.y), double(far.z), std::abs(distance_)});
    tolerance_ = 1e-6 * glm::length(glm::dvec3(hi - lo)) + 8.0 * FLT_EPSILON * magnitude;

    place_.resize(count);
    uint32_t* place = place_.data();
    uint32_t aboveCount = 0;  // so far; the rest so far are below
    bool below = false;
    const auto tol = onPlane_ = float(tolerance_);
    runs_.clear();
    bool lastAbove = !(distances[0] > tol);  // unlike the first vertex: a run starts there
    auto place1 = [&](uint32_t v) {
        const float d = distances[v];
        const bool isAbove = d > tol;
        below |= d < -tol;
        place[v] = isAbove ? aboveCount | kAboveBit : v - aboveCount;
        aboveCount += isAbove;
        if (isAbove != lastAbove) {
            runs_.push_back({v, isAbove ? kAboveHalf : kBelowHalf});
            lastAbove = isAbove;
        }
    };
    // Runs are long on a surface, so most blocks of four continue the run before them: their
    // places follow without a chain through the count.
    uint32_t v = 0;
    for (; v + 4 <= count; v += 4) {
        const float* d = distances + v;
        const bool same = (d[0] > tol) == lastAbove && (d[1] > tol) == lastAbove &&
                          (d[2] > tol) == lastAbove && (d[3] > tol) == lastAbove;
        if (!same) {
            for (uint32_t k = v; k < v + 4; ++k) place1(k);
            continue;
        }
        below |= (d[0] < -tol) | (d[1] < -tol) | (d[2] < -tol) | (d[3] < -tol);
        const uint32_t first = lastAbove ? aboveCount | kAboveBit : v - aboveCount;
        for (uint32_t k = 0; k < 4; ++k) place[v + k] = first + k;
        aboveCount += lastAbove ? 4 : 0;
    }
    for (; v < count; ++v) place1(v);
    halfCount_[kAboveHalf] = aboveCount;
    halfCount_[kBelowHalf] = count - aboveCount;
    if (aboveCount == 0 || !below) return false;

    const glm::dvec3 centre = glm::dvec3(lo + hi) * 0.5;
    uvOrigin_ = centre - normal_ * (glm::dot(normal_, centre) + distance_);
    const glm::dvec3 helper = std::abs(normal_.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0);
    axisU_ = glm::normalize(glm::cross(normal_, helper));
    axisV_ = glm::cross(normal_, axisU_);  // axisU x axisV == normal
    return true;
}

void MeshSlicer::Cut::startHalves(SliceResult& out) {
    const Mesh& m = *mesh_;
    const size_t count = m.positions.size();
    normals_ = m.normals.size() == count;
    uvs_ = m.uvs.size() == count;
    colors_ = m.colors.size() == count;
    half_[kBelowHalf] = &out.below;
    half_[kAboveHalf] = &out.above;
    const size_t slots = m.submeshes.size();
    capSlot_ = std::min(options_.capSubmesh, slots);
    for (int h = 0; h < 2; ++h) {
        Mesh& cut = cutVertices_[h];
        cut.positions.clear();
        cut.normals.clear();
        cut.uvs.clear();
        cut.colors.clear();
    }
    if (links_.size() < count) links_.resize(count, VertexLinks{});
    if (++stamp_ == 0) {  // wrapped: old stamps could look current
        for (VertexLinks& l : links_) l.stamp = 0;
        stamp_ = 1;
    }
    weldMap_.clear();
    points_.clear();
    pinned_.clear();
    edgeCuts_.clear();
    segments_.clear();
    pieces_.clear();
    parts_.clear();
    capIndices_[0].clear();
    capIndices_[1].clear();
}

// Each half: the mesh's vertices on its side in their order, then the cut vertices, with room
// left for the caps.
void MeshSlicer::Cut::writeVertices() {
    const Mesh& m = *mesh_;
    const auto count = uint32_t(m.positions.size());
    auto write = [&](const auto& from, auto member, bool present) {
        for (int h = 0; h < 2; ++h) {
            auto& out = half_[h]->*member;
            out.clear();
            if (present)
                out.reserve(halfCount_[h] + (cutVertices_[h].*member).size() + points_.size());
        }
        if (!present) return;
        for (size_t r = 0; r < runs_.size(); ++r) {
            const uint32_t end = r + 1 < runs_.size() ? runs_[r + 1].begin : count;
            auto& out = half_[runs_[r].half]->*member;
            out.insert(out.end(), from.begin() + runs_[r].begin, from.begin() + end);
        }
        for (int h = 0; h < 2; ++h) {
            auto& out = half_[h]->*member;
            const auto& cut = cutVertices_[h].*member;
            out.insert(out.end(), cut.begin(), cut.end());
        }
    };
    write(m.positions, &Mesh::positions, true);
    write(m.normals, &Mesh::normals, normals_);
    write(m.uvs, &Mesh::uvs, uvs_);
    write(m.colors, &Mesh::colors, colors_);
}

// Whole triangles go to their half's list at once; split ones become pieces, held back.
void MeshSlicer::Cut::splitTriangles() {
    const auto count = uint32_t(mesh_->positions.size());
    const size_t slots = mesh_->submeshes.size();
    size_t total = 0;
    for (const auto& indices : mesh_->submeshes) total += indices.size();
    for (int h = 0; h < 2; ++h) {
        if (whole_[h].size() < total) whole_[h].resize(total);
        wholeEnd_[h].assign(slots, 0);
    }
    const uint32_t* place = place_.data();
    uint32_t* below = whole_[kBelowHalf].data();
    uint32_t* above = whole_[kAboveHalf].data();
    for (uint32_t s = 0; s < slots; ++s) {
        const std::vector<uint32_t>& indices = mesh_->submeshes[s];
        const uint32_t* const end = indices.data() + indices.size() / 3 * 3;
        for (const uint32_t* t = indices.data(); t != end; t += 3) {
            const uint32_t a = t[0], b = t[1], c = t[2];
            if (std::max({a, b, c}) >= count) continue;
            const uint32_t pa = place[a], pb = place[b], pc = place[c];
            const uint32_t all = pa & pb & pc, any = pa | pb | pc;
            if (any < kAboveBit) {
                // The side changes only a few times per ring of a closed surface, so branching on
                // it predicts well and keeps the write heads off the dependency chain.
                below[0] = pa;
                below[1] = pb;
                below[2] = pc;
                below += 3;
            } else if (all >= kAboveBit) {
                above[0] = pa & kIndexBits;
                above[1] = pb & kIndexBits;
                above[2] = pc & kIndexBits;
                above += 3;
            } else {
                splitTriangle(s, a, b, c);
            }
        }
        wholeEnd_[kBelowHalf][s] = size_t(below - whole_[kBelowHalf].data());
        wholeEnd_[kAboveHalf][s] = size_t(above - whole_[kAboveHalf].data());
    }
}

// The corner alone on its side keeps one triangle; the other two share a quad of two.
void MeshSlicer::Cut::splitTriangle(uint32_t submesh, uint32_t a, uint32_t b, uint32_t c) {
    const int ha = halfOf(a), hb = halfOf(b), hc = halfOf(c);
    uint32_t lone = c, x = a, y = b;
    if (ha != hb && ha != hc)
        lone = a, x = b, y = c;
    else if (hb != ha && hb != hc)
        lone = b, x = c, y = a;
    const int hl = halfOf(lone), ho = 1 - hl;

    const EdgeCut ex = edgeCuts_[edgeCut(lone, x)];
    const EdgeCut ey = edgeCuts_[edgeCut(lone, y)];
    // A corner on the plane is its own cut point.
    const uint32_t pl = onPlane(lone) ? ex.point : kNone;
    const uint32_t px = onPlane(x) ? ex.point : kNone;
    const uint32_t py = onPlane(y) ? ey.point : kNone;
    pieces_.push_back(
        {{indexOf(lone), ex.vertex[hl], ey.vertex[hl]}, {pl, ex.point, ey.point}, submesh, hl});
    pieces_.push_back({{ex.vertex[ho], indexOf(x), indexOf(y)}, {ex.point, px, py}, submesh, ho});
    pieces_.push_back(
        {{ex.vertex[ho], indexOf(y), ey.vertex[ho]}, {ex.point, py, ey.point}, submesh, ho});
    if (ex.point != ey.point) {
        // The direction the cap below runs: the reverse of the border the piece below leaves.
        segments_.push_back(hl == kAboveHalf ? CutSegment{ex.point, ey.point}
                                             : CutSegment{ey.point, ex.point});
    }
}

uint32_t MeshSlicer::Cut::edgeCut(uint32_t a, uint32_t b) {
    const uint32_t low = halfOf(a) == kAboveHalf ? b : a;  // the end below (or on) the plane
    const bool lowOnPlane = onPlane(low);
    const uint32_t other = lowOnPlane ? low : a ^ b ^ low;
    for (uint32_t e = links(low).edgeCuts; e != kNone; e = edgeCuts_[e].next)
        if (edgeCuts_[e].other == other) return e;

    EdgeCut cut{};
    if (lowOnPlane) {
        cut.point = pointAtVertex(low);
        cut.vertex[kBelowHalf] = indexOf(low);
        addVertices(kAboveHalf, low, low, 0, mesh_->positions[low], cut);
    } else {
        const uint32_t first = std::min(a, b), second = std::max(a, b);
        const double d0 = distances_[first], d1 = distances_[second];
        const double t = d0 / (d0 - d1);
        cut.point = pointOnEdge(first, second);
        addVertices(kBelowHalf, first, second, t, points_[cut.point].position, cut);
    }
    uint32_t& head = links(low).edgeCuts;
    cut.other = other;
    cut.next = head;
    head = uint32_t(edgeCuts_.size());
    edgeCuts_.push_back(cut);
    return head;
}

uint32_t MeshSlicer::Cut::pointOnEdge(uint32_t a, uint32_t b) {
    const uint32_t wa = weld(a), wb = weld(b);
    const uint32_t first = std::min(wa, wb), second = std::max(wa, wb);
    uint32_t& head = links(first).points;
    for (uint32_t p = head; p != kNone; p = points_[p].next)
        if (points_[p].other == second) return p;
    // From the welded ends in a fixed order, so every seam copy lands on the same bits.
    const double d0 = distances_[first], d1 = distances_[second];
    const glm::dvec3 p0(mesh_->positions[first]), p1(mesh_->positions[second]);
    points_.push_back({glm::vec3(p0 + (p1 - p0) * (d0 / (d0 - d1))), first, second, head});
    pinned_.push_back(0);
    return head = uint32_t(points_.size() - 1);
}

uint32_t MeshSlicer::Cut::pointAtVertex(uint32_t v) {
    const uint32_t w = weld(v);
    uint32_t& head = links(w).points;
    for (uint32_t p = head; p != kNone; p = points_[p].next)
        if (points_[p].other == w) return p;
    points_.push_back({mesh_->positions[w], w, w, head});
    pinned_.push_back(1);
    return head = uint32_t(points_.size() - 1);
}

// The vertex on edge (a, b) at t, in the halves from `firstHalf` on: attributes interpolated
// once for both.
void MeshSlicer::Cut::addVertices(int firstHalf, uint32_t a, uint32_t b, double t,
                                  const glm::vec3& position, EdgeCut& cut) {
    const Mesh& m = *mesh_;
    const auto ft = float(t);
    glm::vec3 normal{0};
    if (normals_) {
        const glm::vec3 n = glm::mix(m.normals[a], m.normals[b], ft);
        const float length = glm::length(n);
        normal = length > 1e-12f ? n / length : m.normals[a];
    }
    const glm::vec2 uv = uvs_ ? glm::mix(m.uvs[a], m.uvs[b], ft) : glm::vec2(0);
    const glm::vec4 color = colors_ ? glm::mix(m.colors[a], m.colors[b], ft) : glm::vec4(0);
    for (int h = firstHalf; h < 2; ++h) {
        Mesh& out = cutVertices_[h];
        cut.vertex[h] = uint32_t(halfCount_[h] + out.positions.size());
        out.positions.push_back(position);
        if (normals_) out.normals.push_back(normal);
        if (uvs_) out.uvs.push_back(uv);
        if (colors_) out.colors.push_back(color);
    }
}

VertexLinks& MeshSlicer::Cut::links(uint32_t v) {
    VertexLinks& l = links_[v];
    if (l.stamp != stamp_) l = {stamp_, kNone, kNone, kNone};
    return l;
}

uint32_t MeshSlicer::Cut::weld(uint32_t v) {
    uint32_t& w = links(v).weld;
    if (w == kNone) {
        bool inserted = false;
        w = weldMap_.findOrInsert(positionKey(mesh_->positions[v]), v, inserted);
    }
    return w;
}

void MeshSlicer::Cut::traceCrossSection() {
    loops_.trace(points_.size(), segments_);
    const glm::dvec3 origin = points_.empty() ? uvOrigin_ : glm::dvec3(points_[0].position);
    inPlane_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        const glm::dvec3 p = glm::dvec3(points_[i].position) - origin;
        inPlane_[i] = {glm::dot(p, axisU_), glm::dot(p, axisV_)};
    }
    loops_.mergeRuns(inPlane_, pinned_, tolerance_);
    // Merged points move onto the point that stands for them, with every vertex on them.
    for (uint32_t i = 0; i < points_.size(); ++i)
        points_[i].position = points_[loops_.representative(i)].position;
    for (const EdgeCut& cut : edgeCuts_)
        if (loops_.representative(cut.point) != cut.point)
            for (int h = 0; h < 2; ++h)
                half_[h]->positions[cut.vertex[h]] = points_[cut.point].position;
}

// Each submesh of each half in one exact allocation: its whole triangles, the pieces that did not
// collapse, and the caps in the cap slot.
void MeshSlicer::Cut::writeTriangles() {
    const size_t slots = mesh_->submeshes.size();
    for (int h = 0; h < 2; ++h) {
        Mesh& half = *half_[h];
        half.submeshes.resize(std::max(slots, capSlot_ + 1));
        pieceCount_[h].assign(half.submeshes.size(), 0);
    }
    for (Piece& p : pieces_) {
        if (collapsed(p, loops_))
            p.submesh = kNone;
        else
            ++pieceCount_[p.half][p.submesh];
    }
    for (int h = 0; h < 2; ++h) {
        Mesh& half = *half_[h];
        for (size_t s = 0; s < half.submeshes.size(); ++s) {
            std::vector<uint32_t>& out = half.submeshes[s];
            const size_t from =
                s == 0 ? 0 : wholeEnd_[h][s - 1];  // the cap slot is at most `slots`
            const size_t to = s < slots ? wholeEnd_[h][s] : from;
            out.clear();
            out.reserve(to - from + 3 * pieceCount_[h][s] +
                        (s == capSlot_ ? capIndices_[h].size() : 0));
            out.insert(out.end(), whole_[h].begin() + ptrdiff_t(from),
                       whole_[h].begin() + ptrdiff_t(to));
        }
    }
    for (const Piece& p : pieces_)
        if (p.submesh != kNone)
            appendTriangle(half_[p.half]->submeshes[p.submesh], p.vertex[0], p.vertex[1],
                           p.vertex[2]);
    for (int h = 0; h < 2; ++h) {
        std::vector<uint32_t>& caps = half_[h]->submeshes[capSlot_];
        caps.insert(caps.end(), capIndices_[h].begin(), capIndices_[h].end());
    }
}

// Both caps share their vertices' order, so one number names a cap vertex in either half.
void MeshSlicer::Cut::emitCaps() {
    capTriangles_.clear();
    filler_.fill(
        inPlane_, loops_, [this](uint32_t point) { return partOf(point); }, capTriangles_);
    capVertices_.assign(points_.size(), kNone);
    capPoints_.clear();
    for (uint32_t& corner : capTriangles_) {
        uint32_t& k = capVertices_[corner];
        if (k == kNone) {
            k = uint32_t(capPoints_.size());
            capPoints_.push_back(corner);
        }
        corner = k;
    }
    const auto belowBase = uint32_t(half_[kBelowHalf]->positions.size());
    const auto aboveBase = uint32_t(half_[kAboveHalf]->positions.size());
    addCapVertices();
    std::vector<uint32_t>& below = capIndices_[kBelowHalf];
    std::vector<uint32_t>& above = capIndices_[kAboveHalf];
    below.resize(capTriangles_.size());
    above.resize(capTriangles_.size());
    for (size_t i = 0; i + 2 < capTriangles_.size(); i += 3) {
        const uint32_t a = capTriangles_[i], b = capTriangles_[i + 1], c = capTriangles_[i + 2];
        below[i] = belowBase + a;
        below[i + 1] = belowBase + b;
        below[i + 2] = belowBase + c;
        above[i] = aboveBase + a;
        above[i + 1] = aboveBase + c;
        above[i + 2] = aboveBase + b;
    }
}

// The cap of the half below faces along the normal; the cap above faces against it. Each half
// grows once by the cap's vertices, which are then written in place.
void MeshSlicer::Cut::addCapVertices() {
    const size_t count = capPoints_.size();
    for (int h = 0; h < 2; ++h) {
        Mesh& out = *half_[h];
        const size_t base = out.positions.size();
        out.positions.resize(base + count);
        if (normals_)
            out.normals.resize(base + count, glm::vec3(h == kBelowHalf ? normal_ : -normal_));
        if (uvs_) out.uvs.resize(base + count);
        if (colors_) out.colors.resize(base + count, options_.capColor);
    }
    const size_t base[2] = {half_[0]->positions.size() - count, half_[1]->positions.size() - count};
    for (size_t k = 0; k < count; ++k) {
        const glm::vec3 position = points_[capPoints_[k]].position;
        half_[0]->positions[base[0] + k] = half_[1]->positions[base[1] + k] = position;
        if (!uvs_) continue;
        const glm::dvec3 p = glm::dvec3(position) - uvOrigin_;
        half_[0]->uvs[base[0] + k] = half_[1]->uvs[base[1] + k] = glm::vec2(
            glm::dvec2(glm::dot(p, axisU_), glm::dot(p, axisV_)) * double(options_.capUvScale));
    }
}

// Connected parts of the whole surface, worked out only the first time a cut needs them.
uint32_t MeshSlicer::Cut::partOf(uint32_t point) {
    auto root = [this](uint32_t v) {
        while (parts_[v] != v) v = parts_[v] = parts_[parts_[v]];
        return v;
    };
    if (parts_.empty()) {
        const auto count = uint32_t(mesh_->positions.size());
        parts_.resize(count);
        for (uint32_t v = 0; v < count; ++v) parts_[v] = v;
        for (const std::vector<uint32_t>& indices : mesh_->submeshes)
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                if (std::max({indices[i], indices[i + 1], indices[i + 2]}) >= count) continue;
                const uint32_t a = root(weld(indices[i]));
                parts_[root(weld(indices[i + 1]))] = a;
                parts_[root(weld(indices[i + 2]))] = a;
            }
    }
    return root(points_[point].source);
}

MeshSlicer::MeshSlicer() : cut_(std::make_unique<Cut>()) {}
MeshSlicer::~MeshSlicer() = default;

bool MeshSlicer::slice(const Mesh& mesh, const Plane& plane, const SliceOptions& options,
                       SliceResult& out) {
    return cut_->run(mesh, plane, options, out);
}

std::optional<SliceResult> slice(const Mesh& mesh, const Plane& plane,
                                 const SliceOptions& options) {
    thread_local MeshSlicer slicer;
    SliceResult result;
    if (!slicer.slice(mesh, plane, options, result)) return std::nullopt;
    return result;
}

}  // namespace bw
