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
bool before(const PositionKey& a, const PositionKey& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
}

// The ends of a mesh edge by position, in a fixed order (both the same for a vertex on the
// plane): seam copies of an edge have one key, so they share their cut point and the
// cross-section closes across seams.
struct EdgeKey {
    PositionKey from, to;
    bool operator==(const EdgeKey&) const = default;
};
struct EdgeHash {
    uint64_t operator()(const EdgeKey& k) const {
        return mixBits((uint64_t(k.from.x) << 32 | k.from.y) +
                       (uint64_t(k.from.z) << 32 | k.to.x) * 0x9e3779b97f4a7c15ULL +
                       (uint64_t(k.to.y) << 32 | k.to.z) * 0xc2b2ae3d27d4eb4fULL);
    }
};

// A point where the cut crosses the surface: on an edge, or a vertex lying on the plane.
struct CutPoint {
    glm::vec3 position;
    uint32_t source;  // a mesh vertex of the edge it lies on, which names its connected part
};

// The output vertices where one triangle edge (or one vertex on the plane) meets the cut.
struct EdgeCut {
    uint32_t vertex[2];
    uint32_t point;
    uint32_t other;  // the edge's end above the plane; the low end itself when that is on it
    uint32_t next;   // the next edge cut in the chain of the low end
};

// The head of a mesh vertex's chain of edge cuts (those whose end below it is), valid only in
// the cut whose stamp it carries, so a cut never clears the per-vertex table.
struct VertexLinks {
    uint32_t stamp;
    uint32_t edgeCuts;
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
        for (int r = 0; r < 3; ++r) l[r] = h[r] = load4<Float4>(f + 4 * r);
        for (size_t b = 0; b < blocks; ++b, f += 12, distances += 4) {
            Float4 d[3];
            for (int r = 0; r < 3; ++r) {
                const Float4 v = load4<Float4>(f + 4 * r);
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

// Sixteen triangles, in twelve registers of indices.
constexpr size_t kBlockIndices = 48;
// Indices up to here convert to float exactly, where SSE2 has its minimum and maximum.
constexpr uint32_t kExactIndices = 1u << 24;

// How a block of triangles moves to the halves.
struct BlockMove {
    bool inRange = false;   // every index names a vertex
    uint32_t half = kNone;  // when the block lies in one run of vertices on one side: its bit
    uint32_t shift = 0;     // ... and what the indices gain in that half
};

BlockMove moveOfBlock(const uint32_t* indices, const uint32_t* place, uint32_t count) {
    Float4 lo = __builtin_convertvector(load4<Int4>(indices), Float4), hi = lo;
    for (size_t k = 4; k < kBlockIndices; k += 4) {
        const Float4 v = __builtin_convertvector(load4<Int4>(indices + k), Float4);
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    const float first = std::min({lo[0], lo[1], lo[2], lo[3]});
    const float last = std::max({hi[0], hi[1], hi[2], hi[3]});
    BlockMove move;
    // Negative: past 2^31. Rounded values fall past the count, which is below 2^24.
    if (first < 0 || last >= float(count) || count >= kExactIndices) return move;
    move.inRange = true;
    const auto a = uint32_t(first), b = uint32_t(last);
    const uint32_t from = place[a], to = place[b];
    // One side, and as many places apart as indices: nothing of the other side in between.
    if ((from ^ to) >= kAboveBit || to - from != b - a) return move;
    move.half = from & kAboveBit;
    move.shift = (from & kIndexBits) - a;
    return move;
}

// resize(n, value) fills glm vectors about six times slower than this (libstdc++ 12).
template <class T>
void appendCopies(std::vector<T>& to, size_t count, const T& value) {
    for (size_t k = 0; k < count; ++k) to.push_back(value);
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
    void placeTriangle(uint32_t submesh, const uint32_t* triangle, uint32_t*& below,
                       uint32_t*& above);
    void placeIfValid(uint32_t submesh, const uint32_t* triangle, uint32_t*& below,
                      uint32_t*& above);
    void splitTriangle(uint32_t submesh, const uint32_t* corners, const uint32_t* places);
    uint32_t edgeCut(uint32_t low, uint32_t high);
    uint32_t pointOnEdge(uint32_t a, uint32_t b);
    uint32_t pointAtVertex(uint32_t v);
    uint32_t newPoint(const EdgeKey& key, const glm::vec3& position, uint32_t source, bool pinned);
    uint32_t addCutVertex(uint32_t a, uint32_t b, float t, const glm::vec3& position);
    uint32_t weld(uint32_t v);
    uint32_t& edgeCutsOf(uint32_t v);
    void traceCrossSection();
    void emitCaps();
    void writeTriangles();
    void addCapVertices();
    uint32_t partOf(uint32_t point);
    uint32_t indexOf(uint32_t v) const { return place_[v] & kIndexBits; }
    // Within the tolerance of the plane: such a vertex is its own cut point.
    bool onPlane(uint32_t v) const { return std::abs(distances_[v]) <= onPlane_; }

    const Mesh* mesh_ = nullptr;
    SliceOptions options_;
    Mesh* half_[2] = {};
    glm::dvec3 normal_{0};
    double distance_ = 0;
    glm::dvec3 origin_{0};  // a point of the plane next to the mesh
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
    FlatMap<EdgeKey, uint32_t, EdgeHash> pointOf_;          // cut points by edge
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
    std::vector<glm::vec3> capPositions_;
    std::vector<glm::vec2> capUvs_;
    std::vector<uint32_t> parts_;
    // Vertices on cut edges, the same in both halves, until the halves' own vertices are written.
    Mesh cutVertices_;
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
    origin_ = glm::dvec3(origin);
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
    const Float4 up = Float4{} + tol, down = Float4{} - tol;
    const UInt4 steps = {0, 1, 2, 3};
    Int4 anyBelow{};
    uint32_t v = 0;
    for (; v + 4 <= count; v += 4) {
        const Float4 d = load4<Float4>(distances + v);
        if (anyLane((d > up) != Int4{} - int32_t(lastAbove))) {
            for (uint32_t k = v; k < v + 4; ++k) place1(k);
            continue;
        }
        anyBelow |= d < down;
        const uint32_t first = lastAbove ? aboveCount | kAboveBit : v - aboveCount;
        store4(place + v, steps + first);
        aboveCount += lastAbove ? 4 : 0;
    }
    for (; v < count; ++v) place1(v);
    below |= anyLane(anyBelow);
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
    cutVertices_.positions.clear();
    cutVertices_.normals.clear();
    cutVertices_.uvs.clear();
    cutVertices_.colors.clear();
    if (links_.size() < count) links_.resize(count, VertexLinks{});
    if (++stamp_ == 0) {  // wrapped: old stamps could look current
        for (VertexLinks& l : links_) l.stamp = 0;
        stamp_ = 1;
    }
    weldMap_.clear();
    pointOf_.clear();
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
                out.reserve(halfCount_[h] + (cutVertices_.*member).size() + points_.size());
        }
        if (!present) return;
        for (size_t r = 0; r < runs_.size(); ++r) {
            const uint32_t end = r + 1 < runs_.size() ? runs_[r + 1].begin : count;
            auto& out = half_[runs_[r].half]->*member;
            out.insert(out.end(), from.begin() + runs_[r].begin, from.begin() + end);
        }
        const auto& cut = cutVertices_.*member;
        for (int h = 0; h < 2; ++h) {
            auto& out = half_[h]->*member;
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
        const uint32_t* t = indices.data();
        for (; size_t(end - t) >= kBlockIndices; t += kBlockIndices) {
            // Away from the cut a block lies in one run, and moves to its half shifted.
            const BlockMove move = moveOfBlock(t, place, count);
            if (move.half != kNone) {
                uint32_t*& to = move.half == 0 ? below : above;
                for (size_t k = 0; k < kBlockIndices; k += 4)
                    store4(to + k, load4<UInt4>(t + k) + move.shift);
                to += kBlockIndices;
            } else if (move.inRange) {
                for (size_t k = 0; k < kBlockIndices; k += 3) placeTriangle(s, t + k, below, above);
            } else {
                for (size_t k = 0; k < kBlockIndices; k += 3) placeIfValid(s, t + k, below, above);
            }
        }
        for (; t != end; t += 3) placeIfValid(s, t, below, above);
        wholeEnd_[kBelowHalf][s] = size_t(below - whole_[kBelowHalf].data());
        wholeEnd_[kAboveHalf][s] = size_t(above - whole_[kAboveHalf].data());
    }
}

// One triangle near the cut, its indices known to be in range: whole to its half's list, or
// split.
void MeshSlicer::Cut::placeTriangle(uint32_t submesh, const uint32_t* triangle, uint32_t*& below,
                                    uint32_t*& above) {
    const uint32_t a = triangle[0], b = triangle[1], c = triangle[2];
    const uint32_t pa = place_[a], pb = place_[b], pc = place_[c];
    if ((pa | pb | pc) < kAboveBit) {
        below[0] = pa;
        below[1] = pb;
        below[2] = pc;
        below += 3;
    } else if ((pa & pb & pc) >= kAboveBit) {
        above[0] = pa & kIndexBits;
        above[1] = pb & kIndexBits;
        above[2] = pc & kIndexBits;
        above += 3;
    } else {
        const uint32_t places[3] = {pa, pb, pc};
        splitTriangle(submesh, triangle, places);
    }
}

// The same for a triangle that may name vertices past the last, which is left out.
void MeshSlicer::Cut::placeIfValid(uint32_t submesh, const uint32_t* triangle, uint32_t*& below,
                                   uint32_t*& above) {
    if (std::max({triangle[0], triangle[1], triangle[2]}) < place_.size())
        placeTriangle(submesh, triangle, below, above);
}

// The corner alone on its side keeps one triangle; the other two share a quad of two.
void MeshSlicer::Cut::splitTriangle(uint32_t submesh, const uint32_t* corners,
                                    const uint32_t* places) {
    // Which corner is alone, by the corners' sides (bit k: corner k above); never 0 or 7.
    static constexpr int kLoneOf[8] = {0, 0, 1, 2, 2, 1, 0, 0};
    const int i = kLoneOf[places[0] >> 31 | places[1] >> 31 << 1 | places[2] >> 31 << 2];
    const int j = i == 2 ? 0 : i + 1, k = j == 2 ? 0 : j + 1;
    const uint32_t lone = corners[i], x = corners[j], y = corners[k];
    const int hl = int(places[i] >> 31), ho = 1 - hl;
    const EdgeCut ex = edgeCuts_[hl == kAboveHalf ? edgeCut(x, lone) : edgeCut(lone, x)];
    const EdgeCut ey = edgeCuts_[hl == kAboveHalf ? edgeCut(y, lone) : edgeCut(lone, y)];
    // A corner on the plane is its own cut point.
    const uint32_t pl = onPlane(lone) ? ex.point : kNone;
    const uint32_t px = onPlane(x) ? ex.point : kNone;
    const uint32_t py = onPlane(y) ? ey.point : kNone;
    const uint32_t il = places[i] & kIndexBits, ix = places[j] & kIndexBits,
                   iy = places[k] & kIndexBits;
    pieces_.push_back({{il, ex.vertex[hl], ey.vertex[hl]}, {pl, ex.point, ey.point}, submesh, hl});
    pieces_.push_back({{ex.vertex[ho], ix, iy}, {ex.point, px, py}, submesh, ho});
    pieces_.push_back({{ex.vertex[ho], iy, ey.vertex[ho]}, {ex.point, py, ey.point}, submesh, ho});
    if (ex.point != ey.point) {
        // The direction the cap below runs: the reverse of the border the piece below leaves.
        segments_.push_back(hl == kAboveHalf ? CutSegment{ex.point, ey.point}
                                             : CutSegment{ey.point, ex.point});
    }
}

// The cut of the edge from `low`, below or on the plane, to `high` above it.
uint32_t MeshSlicer::Cut::edgeCut(uint32_t low, uint32_t high) {
    const bool lowOnPlane = onPlane(low);
    const uint32_t other = lowOnPlane ? low : high;
    uint32_t& head = edgeCutsOf(low);
    for (uint32_t e = head; e != kNone; e = edgeCuts_[e].next)
        if (edgeCuts_[e].other == other) return e;

    EdgeCut cut{};
    if (lowOnPlane) {
        cut.point = pointAtVertex(low);
        const uint32_t k = addCutVertex(low, low, 0, mesh_->positions[low]);
        // The half below keeps the vertex itself; the copy serves the half above.
        cut.vertex[kBelowHalf] = indexOf(low);
        cut.vertex[kAboveHalf] = uint32_t(halfCount_[kAboveHalf]) + k;
    } else {
        const uint32_t first = std::min(low, high), second = std::max(low, high);
        const float d0 = distances_[first], d1 = distances_[second];
        cut.point = pointOnEdge(first, second);
        const uint32_t k = addCutVertex(first, second, d0 / (d0 - d1), points_[cut.point].position);
        for (int h = 0; h < 2; ++h) cut.vertex[h] = uint32_t(halfCount_[h]) + k;
    }
    cut.other = other;
    cut.next = head;
    head = uint32_t(edgeCuts_.size());
    edgeCuts_.push_back(cut);
    return head;
}

uint32_t MeshSlicer::Cut::pointOnEdge(uint32_t a, uint32_t b) {
    const glm::vec3* positions = mesh_->positions.data();
    EdgeKey key{positionKey(positions[a]), positionKey(positions[b])};
    if (before(key.to, key.from)) {
        std::swap(key.from, key.to);
        std::swap(a, b);
    }
    // From the ends in that order, in double, so every seam copy lands on the same bits.
    const glm::dvec3 p0(positions[a]), p1(positions[b]);
    const double d0 = glm::dot(normal_, p0 - origin_), d1 = glm::dot(normal_, p1 - origin_);
    return newPoint(key, glm::vec3(p0 + (p1 - p0) * (d0 / (d0 - d1))), a, false);
}

uint32_t MeshSlicer::Cut::pointAtVertex(uint32_t v) {
    const glm::vec3 position = mesh_->positions[v];
    const PositionKey at = positionKey(position);
    return newPoint({at, at}, position, v, true);
}

// The cut point on the edge with this key, made at `position` when it is the first one asked.
uint32_t MeshSlicer::Cut::newPoint(const EdgeKey& key, const glm::vec3& position, uint32_t source,
                                   bool pinned) {
    bool inserted = false;
    const uint32_t p = pointOf_.findOrInsert(key, uint32_t(points_.size()), inserted);
    if (inserted) {
        points_.push_back({position, source});
        pinned_.push_back(pinned);
    }
    return p;
}

// The vertex on edge (a, b) at t: attributes interpolated once, for both halves.
uint32_t MeshSlicer::Cut::addCutVertex(uint32_t a, uint32_t b, float t, const glm::vec3& position) {
    const Mesh& m = *mesh_;
    Mesh& out = cutVertices_;
    out.positions.push_back(position);
    if (normals_) {
        const glm::vec3 n = glm::mix(m.normals[a], m.normals[b], t);
        const float length = glm::length(n);
        out.normals.push_back(length > 1e-12f ? n / length : m.normals[a]);
    }
    if (uvs_) out.uvs.push_back(glm::mix(m.uvs[a], m.uvs[b], t));
    if (colors_) out.colors.push_back(glm::mix(m.colors[a], m.colors[b], t));
    return uint32_t(out.positions.size() - 1);
}

uint32_t& MeshSlicer::Cut::edgeCutsOf(uint32_t v) {
    VertexLinks& l = links_[v];
    if (l.stamp != stamp_) l = {stamp_, kNone};
    return l.edgeCuts;
}

uint32_t MeshSlicer::Cut::weld(uint32_t v) {
    bool inserted = false;
    return weldMap_.findOrInsert(positionKey(mesh_->positions[v]), v, inserted);
}

void MeshSlicer::Cut::traceCrossSection() {
    loops_.trace(points_.size(), segments_);
    // From a point of the plane inside the mesh's bounds: small numbers, which are also the caps'
    // UVs.
    inPlane_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        const glm::dvec3 p = glm::dvec3(points_[i].position) - uvOrigin_;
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

// The cap of the half below faces along the normal; the cap above faces against it. The two
// caps share their vertices, made once and appended to each half.
void MeshSlicer::Cut::addCapVertices() {
    const size_t count = capPoints_.size();
    capPositions_.resize(count);
    capUvs_.resize(count);
    const double scale = options_.capUvScale;
    for (size_t k = 0; k < count; ++k) {
        capPositions_[k] = points_[capPoints_[k]].position;
        capUvs_[k] = glm::vec2(inPlane_[capPoints_[k]] * scale);
    }
    for (int h = 0; h < 2; ++h) {
        Mesh& out = *half_[h];
        out.positions.insert(out.positions.end(), capPositions_.begin(), capPositions_.end());
        if (normals_)
            appendCopies(out.normals, count, glm::vec3(h == kBelowHalf ? normal_ : -normal_));
        if (uvs_) out.uvs.insert(out.uvs.end(), capUvs_.begin(), capUvs_.end());
        if (colors_) appendCopies(out.colors, count, options_.capColor);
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
    return root(weld(points_[point].source));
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
