#include "engine/slice/mesh_slicer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/slice/array_passes.h"
#include "engine/slice/cap_filler.h"
#include "engine/slice/cut_loops.h"
#include "engine/slice/flat_map.h"
#include "engine/slice/float4.h"

namespace bw {

namespace {

constexpr uint32_t kNone = ~0u;
constexpr int kBelowHalf = 0;
constexpr int kAboveHalf = 1;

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
// Held in three words, put together in registers: copied in from the two position keys, a key
// written in 32-bit pieces and read back in 64-bit ones stalls store forwarding on every probe.
// Compared in three words and no branches: field by field, a probe that meets another key
// branches on a comparison that predicts badly.
struct EdgeKey {
    uint64_t word[3];
    bool operator==(const EdgeKey& other) const {
        return ((word[0] ^ other.word[0]) | (word[1] ^ other.word[1]) |
                (word[2] ^ other.word[2])) == 0;
    }
};
EdgeKey edgeKey(const PositionKey& from, const PositionKey& to) {
    return {{uint64_t(from.x) | uint64_t(from.y) << 32, uint64_t(from.z) | uint64_t(to.x) << 32,
             uint64_t(to.y) | uint64_t(to.z) << 32}};
}
// Multiply and shift: a probe waits on its hash, and with a full mix of the bits the cuts
// measured slower.
struct EdgeHash {
    uint64_t operator()(const EdgeKey& k) const {
        return (k.word[0] * 0xff51afd7ed558ccdULL + k.word[1] * 0x9e3779b97f4a7c15ULL +
                k.word[2] * 0xc2b2ae3d27d4eb4fULL) >>
               29;
    }
};

// A point where the cut crosses the surface: on an edge, or a vertex lying on the plane.
struct CutPoint {
    glm::vec3 position;
    uint32_t source;  // a mesh vertex of the edge it lies on, which names its connected part
    uint32_t end;     // the edge's other end, in the order of their positions (source: a vertex)
};

// Where a triangle edge crosses the plane: from its end below (or on) the plane to the one
// above. An edge whose low end lies on the plane is cut at that vertex, so `high` is then the
// low end itself and every edge up from it shares the one cut.
struct CrossingEdge {
    uint32_t low, high;
};
uint64_t vertexPair(uint32_t low, uint32_t high) {
    return uint64_t(low) << 32 | high;
}
struct VertexPairHash {  // as EdgeHash
    uint64_t operator()(uint64_t pair) const { return pair * 0x9e3779b97f4a7c15ULL >> 29; }
};

// The output vertices where one crossing edge meets the cut, in each half, and its cut point.
struct EdgeCut {
    uint32_t vertex[2];
    uint32_t point;
};

// A triangle that crosses the plane: its corner alone on one side, then the other two in the
// triangle's order, the lone corner's half, and the crossing edges from it to each other corner.
struct Split {
    uint32_t lone, x, y;
    uint32_t loneHalf;
    uint32_t edgeX, edgeY;
};

// How the first pass left a block of triangles, submesh after submesh: moved whole to `half`
// shifted, or (half kMixedBlock) triangle by triangle, with this many indices added to each half's
// loose list.
struct SortedBlock {
    uint32_t half;
    uint32_t shift;
    uint32_t loose[2];
};

// resize(n, value) fills glm vectors about six times slower than this (libstdc++ 12).
template <class T>
void appendCopies(std::vector<T>& to, size_t count, const T& value) {
    for (size_t k = 0; k < count; ++k) to.push_back(value);
}

// A piece with two corners on one vertex or one cut point.
bool collapsed(uint32_t a, uint32_t b, uint32_t c, uint32_t pa, uint32_t pb, uint32_t pc) {
    return a == b || b == c || a == c || (pa != kNone && (pa == pb || pa == pc)) ||
           (pb != kNone && pb == pc);
}

}  // namespace

class MeshSlicer::Cut {
public:
    bool run(const Mesh& mesh, const Plane& plane, const SliceOptions& options, SliceResult& out);

private:
    bool classify(const Plane& plane);
    void startHalves(SliceResult& out);
    void sortTriangles();
    void writeVertices();
    void sortTriangle(const uint32_t* triangle, bool inRange, uint32_t** lists);
    void findCrossingEdges();
    void cutCrossingEdges();
    void addPieces();
    void dropCollapsedPieces();
    void placeCutPoints();
    void makeCutVertices();
    uint32_t weld(uint32_t v);
    void traceCrossSection();
    void emitCaps();
    size_t crossingTriangles(size_t submesh) const;
    size_t crossingTriangles() const { return crossingEnd_.empty() ? 0 : crossingEnd_.back() / 3; }
    void startTriangleLists();
    void writeWholeTriangles();
    void writeCaps();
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
    // A point of the plane next to the mesh, in float as the distances measure from it. Kept in
    // float and widened where used, so the double arithmetic measures from the very same point
    // (a double copy of it came out different between -O1 and -O3 builds).
    glm::vec3 origin_{0};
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

    std::vector<uint32_t> crossing_;   // corners of the triangles that cross the plane
    std::vector<size_t> crossingEnd_;  // per submesh, in corners
    std::vector<Split> splits_;        // of the crossing triangles, in their order
    FlatMap<uint64_t, uint32_t, VertexPairHash> crossingEdgeOf_;  // by vertexPair(low, high)
    std::vector<CrossingEdge> crossingEdges_;
    FlatMap<PositionKey, uint32_t, PositionHash> weldMap_;  // first vertex at a position
    FlatMap<EdgeKey, uint32_t, EdgeHash> pointOf_;          // cut points by edge
    std::vector<CutPoint> points_;
    std::vector<uint8_t> pinned_;    // cut points that are mesh vertices
    std::vector<EdgeCut> edgeCuts_;  // per crossing edge
    std::vector<CutSegment> segments_;
    // Where the pieces of split triangles start, per half and submesh: after the whole triangles.
    std::vector<size_t> piecesStart_[2];
    std::vector<uint32_t> vertexPoints_;  // scratch of dropCollapsedPieces
    std::vector<glm::dvec2> inPlane_;     // cut points in plane coordinates
    CutLoops loops_;
    CapFiller filler_;
    std::vector<uint32_t> capTriangles_;
    uint32_t capBase_[2] = {};  // the first cap vertex in each half
    std::vector<glm::vec3> capPositions_;
    std::vector<glm::vec2> capUvs_;
    std::vector<uint32_t> parts_;
    // Vertices on the crossing edges, the same in both halves, until the halves' own vertices are
    // written.
    Mesh cutVertices_;
    std::vector<SortedBlock> blocks_;
    std::vector<uint32_t> loose_[2];     // whole triangles of the loose blocks, per half
    std::vector<size_t> wholeCount_[2];  // indices of whole triangles, per half and submesh
};

bool MeshSlicer::Cut::run(const Mesh& mesh, const Plane& plane, const SliceOptions& options,
                          SliceResult& out) {
    mesh_ = &mesh;
    options_ = options;
    if (!classify(plane)) return false;
    startHalves(out);
    sortTriangles();
    // Edges first, over every submesh: an edge can be shared by triangles of two submeshes.
    findCrossingEdges();
    cutCrossingEdges();
    startTriangleLists();
    writeWholeTriangles();
    addPieces();
    placeCutPoints();
    makeCutVertices();
    writeVertices();
    traceCrossSection();
    emitCaps();
    writeCaps();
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
    const auto origin = origin_ =
        glm::vec3(first - normal_ * (glm::dot(normal_, first) + distance_));
    distances_.resize(count);
    float* distances = distances_.data();
    glm::vec3 lo, hi;
    measureDistances(positions, glm::vec3(normal_), origin, distances, lo, hi);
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
    parts_.clear();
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

// The first of two passes over the triangles: each half's whole triangles are counted, so its
// lists are sized exactly and written straight. Blocks away from the cut are only measured; near
// it, whole triangles go to a half's loose list and those that cross to the crossing list, split
// after the pass.
BW_WIDE_PASS void MeshSlicer::Cut::sortTriangles() {
    const auto count = uint32_t(mesh_->positions.size());
    const size_t slots = mesh_->submeshes.size();
    size_t total = 0;
    for (const auto& indices : mesh_->submeshes) total += indices.size();
    for (int h = 0; h < 2; ++h) {
        wholeCount_[h].assign(slots, 0);
        if (loose_[h].size() < total) loose_[h].resize(total);
    }
    if (crossing_.size() < total) crossing_.resize(total);
    crossingEnd_.clear();
    blocks_.clear();
    const uint32_t* place = place_.data();
    // Below, above, crossing.
    uint32_t* lists[3] = {loose_[kBelowHalf].data(), loose_[kAboveHalf].data(), crossing_.data()};
    for (uint32_t s = 0; s < slots; ++s) {
        uint32_t* const looseStart[2] = {lists[0], lists[1]};
        size_t moved[2] = {0, 0};
        auto sortLoose = [&](const uint32_t* t, size_t indices, bool inRange) {
            uint32_t* const before[2] = {lists[0], lists[1]};
            for (size_t k = 0; k + 3 <= indices; k += 3) sortTriangle(t + k, inRange, lists);
            blocks_.push_back(
                {kMixedBlock, 0, {uint32_t(lists[0] - before[0]), uint32_t(lists[1] - before[1])}});
        };
        const std::vector<uint32_t>& indices = mesh_->submeshes[s];
        const uint32_t* const end = indices.data() + indices.size() / 3 * 3;
        const uint32_t* t = indices.data();
        for (; size_t(end - t) >= kBlockIndices; t += kBlockIndices) {
            // Away from the cut a block lies in one run, and moves to its half shifted.
            const BlockMove move = moveOfBlock(t, place, count);
            if (move.half != kMixedBlock) {
                blocks_.push_back({move.half, move.shift, {0, 0}});
                moved[move.half >> 31] += kBlockIndices;
            } else {
                sortLoose(t, kBlockIndices, move.inRange);
            }
        }
        sortLoose(t, size_t(end - t), false);
        for (int h = 0; h < 2; ++h) wholeCount_[h][s] = moved[h] + size_t(lists[h] - looseStart[h]);
        crossingEnd_.push_back(size_t(lists[2] - crossing_.data()));
    }
}

// One triangle near the cut, to its half's loose list or to the crossing list. Branching on the
// side predicts well (on a surface it changes a few times per ring), and measured faster than
// writing all three lists and moving one on. One that names a vertex past the last is left out.
// Inlined into the pass, so the lists' ends stay in registers.
[[gnu::always_inline]] inline void MeshSlicer::Cut::sortTriangle(const uint32_t* triangle,
                                                                 bool inRange, uint32_t** lists) {
    const uint32_t a = triangle[0], b = triangle[1], c = triangle[2];
    if (!inRange && std::max({a, b, c}) >= place_.size()) return;
    const uint32_t pa = place_[a], pb = place_[b], pc = place_[c];
    if ((pa | pb | pc) < kAboveBit) {
        uint32_t*& to = lists[0];
        to[0] = pa;
        to[1] = pb;
        to[2] = pc;
        to += 3;
    } else if ((pa & pb & pc) >= kAboveBit) {
        uint32_t*& to = lists[1];
        to[0] = pa & kIndexBits;
        to[1] = pb & kIndexBits;
        to[2] = pc & kIndexBits;
        to += 3;
    } else {
        uint32_t*& to = lists[2];
        to[0] = a;
        to[1] = b;
        to[2] = c;
        to += 3;
    }
}

// The crossing triangles are split in three passes of independent steps, each a short loop:
// their crossing edges are found, then cut, then the triangles split into pieces. Each loop
// writes through cursors held in registers rather than a count or a vector's end in memory.
void MeshSlicer::Cut::findCrossingEdges() {
    const size_t triangles = crossingTriangles();
    // Which corner is alone, by the corners' sides (bit k: corner k above); never 0 or 7.
    static constexpr int kLoneOf[8] = {0, 0, 1, 2, 2, 1, 0, 0};
    splits_.resize(triangles);
    crossingEdges_.resize(2 * triangles);
    crossingEdgeOf_.start(2 * triangles);
    const uint32_t* place = place_.data();
    const uint32_t* crossing = crossing_.data();
    CrossingEdge* const edges = crossingEdges_.data();
    uint32_t edgeCount = 0;
    // The edge from `low`, below or on the plane, to `high` above it.
    auto edge = [&](uint32_t low, uint32_t high) {
        if (onPlane(low)) high = low;
        bool inserted = false;
        const uint32_t e = crossingEdgeOf_.findOrInsert(vertexPair(low, high), edgeCount, inserted);
        edges[edgeCount].low = low;
        edges[edgeCount].high = high;
        edgeCount += inserted;
        return e;
    };
    for (size_t t = 0; t < triangles; ++t, crossing += 3) {
        const int i = kLoneOf[place[crossing[0]] >> 31 | place[crossing[1]] >> 31 << 1 |
                              place[crossing[2]] >> 31 << 2];
        const int j = i == 2 ? 0 : i + 1, k = j == 2 ? 0 : j + 1;
        const uint32_t lone = crossing[i], x = crossing[j], y = crossing[k];
        const uint32_t loneHalf = place[lone] >> 31;
        // Field by field, as addPieces reads them back (see CapTriangulator::addRing).
        Split& split = splits_[t];
        split.lone = lone;
        split.x = x;
        split.y = y;
        split.loneHalf = loneHalf;
        split.edgeX = loneHalf == kAboveHalf ? edge(x, lone) : edge(lone, x);
        split.edgeY = loneHalf == kAboveHalf ? edge(y, lone) : edge(lone, y);
    }
    crossingEdges_.resize(edgeCount);
}

// Each crossing edge's cut point, found by the positions of its ends, and its vertex in each
// half: the vertex itself below where it lies on the plane, otherwise one made for both halves.
void MeshSlicer::Cut::cutCrossingEdges() {
    const glm::vec3* positions = mesh_->positions.data();
    const size_t count = crossingEdges_.size();
    edgeCuts_.resize(count);
    points_.resize(count);
    pinned_.resize(count);
    pointOf_.start(count);
    uint32_t pointCount = 0;
    auto point = [&](const EdgeKey& key, uint32_t a, uint32_t b, bool pinned) {
        bool inserted = false;
        const uint32_t p = pointOf_.findOrInsert(key, pointCount, inserted);
        points_[pointCount].source = a;
        points_[pointCount].end = b;
        pinned_[pointCount] = pinned;
        pointCount += inserted;
        return p;
    };
    const auto firstBelow = uint32_t(halfCount_[kBelowHalf]);
    const auto firstAbove = uint32_t(halfCount_[kAboveHalf]);
    for (size_t e = 0; e < count; ++e) {
        uint32_t a = crossingEdges_[e].low, b = crossingEdges_[e].high;
        EdgeCut& cut = edgeCuts_[e];
        const auto k = uint32_t(e);
        cut.vertex[kAboveHalf] = firstAbove + k;
        if (a == b) {
            const PositionKey at = positionKey(positions[a]);
            cut.point = point(edgeKey(at, at), a, a, true);
            cut.vertex[kBelowHalf] = indexOf(a);
            continue;
        }
        PositionKey from = positionKey(positions[a]), to = positionKey(positions[b]);
        if (before(to, from)) {
            std::swap(from, to);
            std::swap(a, b);
        }
        cut.point = point(edgeKey(from, to), a, b, false);
        cut.vertex[kBelowHalf] = firstBelow + k;
    }
    points_.resize(pointCount);
    pinned_.resize(pointCount);
}

// Each crossing triangle's lone corner keeps one triangle; the other two share a quad of two.
// The pieces go straight into their halves, after the whole triangles of their submesh, and the
// cross-section's segments are noted on the way.
void MeshSlicer::Cut::addPieces() {
    segments_.resize(crossingTriangles());
    CutSegment* segment = segments_.data();
    // Written whole and kept only when it does not collapse on the points as they are (merging
    // points later drops more: dropCollapsedPieces).
    auto put = [](uint32_t*& to, uint32_t a, uint32_t b, uint32_t c, bool keep) {
        to[0] = a;
        to[1] = b;
        to[2] = c;
        to += keep ? 3 : 0;
    };
    const Split* split = splits_.data();
    for (size_t s = 0; s < crossingEnd_.size(); ++s) {
        const size_t triangles = crossingTriangles(s);
        std::vector<uint32_t>& belowList = half_[kBelowHalf]->submeshes[s];
        std::vector<uint32_t>& aboveList = half_[kAboveHalf]->submeshes[s];
        piecesStart_[kBelowHalf][s] = belowList.size();
        piecesStart_[kAboveHalf][s] = aboveList.size();
        // At most two pieces per triangle in a half: room reserved by startTriangleLists.
        belowList.resize(belowList.size() + 6 * triangles);
        aboveList.resize(aboveList.size() + 6 * triangles);
        uint32_t* below = belowList.data() + piecesStart_[kBelowHalf][s];
        uint32_t* above = aboveList.data() + piecesStart_[kAboveHalf][s];
        for (size_t t = 0; t < triangles; ++t, ++split) {
            const uint32_t hl = split->loneHalf;
            const EdgeCut& ex = edgeCuts_[split->edgeX];
            const EdgeCut& ey = edgeCuts_[split->edgeY];
            const uint32_t il = indexOf(split->lone), ix = indexOf(split->x),
                           iy = indexOf(split->y);
            const uint32_t exl = ex.vertex[hl], eyl = ey.vertex[hl], exo = ex.vertex[1 - hl],
                           eyo = ey.vertex[1 - hl];
            const uint32_t px = ex.point, py = ey.point;
            uint32_t* lone = hl ? above : below;
            uint32_t* other = hl ? below : above;
            if (px != py && !onPlane(split->lone) && !onPlane(split->x) && !onPlane(split->y)) {
                // Two cut points and no corner on the plane: no piece collapses.
                put(lone, il, exl, eyl, true);
                put(other, exo, ix, iy, true);
                put(other, exo, iy, eyo, true);
            } else {
                // A corner on the plane is its own cut point.
                const uint32_t pl = onPlane(split->lone) ? px : kNone;
                const uint32_t pcx = onPlane(split->x) ? px : kNone;
                const uint32_t pcy = onPlane(split->y) ? py : kNone;
                put(lone, il, exl, eyl, !collapsed(il, exl, eyl, pl, px, py));
                put(other, exo, ix, iy, !collapsed(exo, ix, iy, px, pcx, pcy));
                put(other, exo, iy, eyo, !collapsed(exo, iy, eyo, px, pcy, py));
            }
            above = hl ? lone : other;
            below = hl ? other : lone;
            // The direction the cap below runs: the reverse of the border the piece below leaves.
            segment->from = hl == kAboveHalf ? px : py;
            segment->to = hl == kAboveHalf ? py : px;
            segment += px != py;
        }
        belowList.resize(size_t(below - belowList.data()));
        aboveList.resize(size_t(above - aboveList.data()));
    }
    segments_.resize(size_t(segment - segments_.data()));
}

// After points were merged: the pieces that now have two corners on one point go. A piece's
// corner sits on the point of its cut vertex, or, for a mesh vertex on the plane (always in the
// half below), on that vertex's own point.
void MeshSlicer::Cut::dropCollapsedPieces() {
    std::vector<uint32_t>& vertexPoint = vertexPoints_;
    vertexPoint.assign(halfCount_[kBelowHalf], kNone);
    for (size_t e = 0; e < crossingEdges_.size(); ++e)
        if (crossingEdges_[e].low == crossingEdges_[e].high)
            vertexPoint[indexOf(crossingEdges_[e].low)] = edgeCuts_[e].point;
    for (int h = 0; h < 2; ++h) {
        const auto firstCut = uint32_t(halfCount_[h]);
        auto pointOf = [&](uint32_t corner) {
            const uint32_t p = corner >= firstCut ? edgeCuts_[corner - firstCut].point
                               : h == kBelowHalf  ? vertexPoint[corner]
                                                  : kNone;
            return p == kNone ? kNone : loops_.representative(p);
        };
        for (size_t s = 0; s < crossingEnd_.size(); ++s) {
            std::vector<uint32_t>& list = half_[h]->submeshes[s];
            size_t kept = piecesStart_[h][s];
            for (size_t at = kept; at + 3 <= list.size(); at += 3) {
                const uint32_t a = list[at], b = list[at + 1], c = list[at + 2];
                list[kept] = a;
                list[kept + 1] = b;
                list[kept + 2] = c;
                if (!collapsed(a, b, c, pointOf(a), pointOf(b), pointOf(c))) kept += 3;
            }
            list.resize(kept);
        }
    }
}

// Positions after the pass, in one loop of independent steps rather than each a long chain of
// arithmetic in the middle of the pass. From the ends in key order, in double, so every seam
// copy lands on the same bits.
BW_WIDE_PASS void MeshSlicer::Cut::placeCutPoints() {
    const glm::vec3* positions = mesh_->positions.data();
    const glm::dvec3 origin(origin_);
    for (CutPoint& point : points_) {
        if (point.source == point.end) {
            point.position = positions[point.source];
            continue;
        }
        const glm::dvec3 p0(positions[point.source]), p1(positions[point.end]);
        const double d0 = glm::dot(normal_, p0 - origin), d1 = glm::dot(normal_, p1 - origin);
        point.position = glm::vec3(p0 + (p1 - p0) * (d0 / (d0 - d1)));
    }
}

// The attributes of each cut vertex interpolated along its edge.
void MeshSlicer::Cut::makeCutVertices() {
    const Mesh& m = *mesh_;
    Mesh& out = cutVertices_;
    const size_t count = crossingEdges_.size();
    out.positions.resize(count);
    out.normals.resize(normals_ ? count : 0);
    out.uvs.resize(uvs_ ? count : 0);
    out.colors.resize(colors_ ? count : 0);
    for (size_t k = 0; k < count; ++k) {
        const CrossingEdge edge = crossingEdges_[k];
        const uint32_t a = std::min(edge.low, edge.high), b = std::max(edge.low, edge.high);
        const float t = a == b ? 0 : distances_[a] / (distances_[a] - distances_[b]);
        out.positions[k] = points_[edgeCuts_[k].point].position;
        if (normals_) {
            const glm::vec3 n = glm::mix(m.normals[a], m.normals[b], t);
            const float length = glm::length(n);
            out.normals[k] = length > 1e-12f ? n / length : m.normals[a];
        }
        if (uvs_) out.uvs[k] = glm::mix(m.uvs[a], m.uvs[b], t);
        if (colors_) out.colors[k] = glm::mix(m.colors[a], m.colors[b], t);
    }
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
    if (!loops_.merged()) return;
    // Merged points move onto the point that stands for them, with every vertex and piece on them.
    for (uint32_t i = 0; i < points_.size(); ++i)
        points_[i].position = points_[loops_.representative(i)].position;
    for (const EdgeCut& cut : edgeCuts_)
        if (loops_.representative(cut.point) != cut.point)
            for (int h = 0; h < 2; ++h)
                half_[h]->positions[cut.vertex[h]] = points_[cut.point].position;
    dropCollapsedPieces();
}

size_t MeshSlicer::Cut::crossingTriangles(size_t submesh) const {
    return (crossingEnd_[submesh] - (submesh == 0 ? 0 : crossingEnd_[submesh - 1])) / 3;
}

// Each submesh of each half in one allocation: its whole triangles, its pieces, and the caps in
// the cap slot. The whole triangles go in right after the pass that sorted them, while the mesh's
// indices are still in cache. A half gets at most two pieces per crossing triangle, and the caps
// fewer triangles than two per segment of the cross-section, which has at most one segment per
// crossing triangle.
void MeshSlicer::Cut::startTriangleLists() {
    const size_t slots = mesh_->submeshes.size();
    const size_t crossing = crossingTriangles();
    for (int h = 0; h < 2; ++h) {
        Mesh& half = *half_[h];
        half.submeshes.resize(std::max(slots, capSlot_ + 1));
        piecesStart_[h].resize(slots);
        for (size_t s = 0; s < half.submeshes.size(); ++s) {
            std::vector<uint32_t>& out = half.submeshes[s];
            out.clear();
            out.reserve((s < slots ? wholeCount_[h][s] + 6 * crossingTriangles(s) : 0) +
                        (s == capSlot_ ? 6 * crossing : 0));
        }
    }
}

// The caps run opposite ways round.
void MeshSlicer::Cut::writeCaps() {
    for (int h = 0; h < 2; ++h) {
        std::vector<uint32_t>& caps = half_[h]->submeshes[capSlot_];
        const size_t first = caps.size(), count = capTriangles_.size() / 3 * 3;
        caps.resize(first + count);
        uint32_t* to = caps.data() + first;
        const uint32_t* from = capTriangles_.data();
        const uint32_t base = capBase_[h];
        const int second = h == kBelowHalf ? 1 : 2, third = 3 - second;
        for (size_t i = 0; i < count; i += 3, to += 3) {
            to[0] = base + from[i];
            to[1] = base + from[i + second];
            to[2] = base + from[i + third];
        }
    }
}

// The second pass: neighbouring blocks that move alike go as one range, shifted or loose.
void MeshSlicer::Cut::writeWholeTriangles() {
    const SortedBlock* block = blocks_.data();
    const uint32_t* loose[2] = {loose_[kBelowHalf].data(), loose_[kAboveHalf].data()};
    for (size_t s = 0; s < mesh_->submeshes.size(); ++s) {
        std::vector<uint32_t>* const out[2] = {&half_[kBelowHalf]->submeshes[s],
                                               &half_[kAboveHalf]->submeshes[s]};
        const uint32_t* const indices = mesh_->submeshes[s].data();
        const SortedBlock* const first = block;
        // Each submesh ends on a loose block: its last triangles, maybe none.
        const SortedBlock* const tail = first + mesh_->submeshes[s].size() / 3 * 3 / kBlockIndices;
        while (block <= tail) {
            if (block->half != kMixedBlock) {
                const SortedBlock* const from = block;
                while (block + 1 < tail && block[1].half == from->half &&
                       block[1].shift == from->shift)
                    ++block;
                ++block;
                appendShifted(*out[from->half >> 31], indices + (from - first) * kBlockIndices,
                              indices + (block - first) * kBlockIndices, from->shift);
                continue;
            }
            size_t count[2] = {0, 0};
            for (; block <= tail && block->half == kMixedBlock; ++block)
                for (int h = 0; h < 2; ++h) count[h] += block->loose[h];
            for (int h = 0; h < 2; ++h) {
                out[h]->insert(out[h]->end(), loose[h], loose[h] + count[h]);
                loose[h] += count[h];
            }
        }
    }
}

void MeshSlicer::Cut::emitCaps() {
    capTriangles_.clear();
    filler_.fill(
        inPlane_, loops_, [this](uint32_t point) { return partOf(point); }, capTriangles_);
    addCapVertices();
}

// Each cut point is a cap vertex, in the same order in both halves; one merged into another, or
// in a ring too small to fill, is left unused. The cap of the half below faces along the normal;
// the cap above faces against it.
void MeshSlicer::Cut::addCapVertices() {
    const size_t count = points_.size();
    capPositions_.resize(count);
    capUvs_.resize(count);
    const double scale = options_.capUvScale;
    for (size_t k = 0; k < count; ++k) {
        capPositions_[k] = points_[k].position;
        capUvs_[k] = glm::vec2(inPlane_[k] * scale);
    }
    for (int h = 0; h < 2; ++h) {
        Mesh& out = *half_[h];
        capBase_[h] = uint32_t(out.positions.size());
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
        weldMap_.start(count);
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
