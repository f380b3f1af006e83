#include "engine/slice/mesh_slicer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <span>
#include <type_traits>

#include "engine/slice/internal/array_passes.h"
#include "engine/slice/internal/cap_filler.h"
#include "engine/slice/internal/cut_loops.h"
#include "engine/slice/internal/flat_map.h"
#include "engine/slice/internal/float4.h"

namespace bw {

namespace {

constexpr uint32_t kNone = ~0u;
constexpr int kBelowHalf = 0;
constexpr int kAboveHalf = 1;

// A position's bits, -0 and +0 folded (the same place): x and y in one word (y high, as they lie
// in memory), in one two-lane step, and z.
struct PositionBits {
    uint64_t xy;
    uint32_t z;
    bool operator==(const PositionBits& other) const { return xy == other.xy && z == other.z; }
};
struct PositionHash {
    uint64_t operator()(const PositionBits& k) const { return mixBits(k.xy ^ mixBits(k.z)); }
};
PositionBits positionBits(const glm::vec3& p) {
    Float2 xy;
    std::memcpy(&xy, &p.x, sizeof xy);
    xy += 0.0f;
    const float z = p.z + 0.0f;
    PositionBits bits;
    std::memcpy(&bits.xy, &xy, sizeof bits.xy);
    std::memcpy(&bits.z, &z, sizeof bits.z);
    return bits;
}
// In the order of x, then y, then z.
bool before(const PositionBits& a, const PositionBits& b) {
    const uint64_t ax = a.xy << 32 | a.xy >> 32, bx = b.xy << 32 | b.xy >> 32;
    return (ax < bx) | ((ax == bx) & (a.z < b.z));
}

// The ends of a mesh edge by position, the one below (or on) the plane first: seam copies of an
// edge lie alike, so they have one key, share their cut point, and the cross-section closes
// across seams. A vertex on the plane has its position twice. The words: each end's x and y,
// then both ends' z.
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
    uint32_t source;  // a mesh vertex of the edge it lies on, which names its connected part
    uint32_t end;     // the edge's other end, in the order of their positions (source: a vertex)
};

// Where a triangle edge crosses the plane: from its end below (or on) the plane to the one
// above. An edge whose low end lies on the plane is cut at that vertex, so `high` is then the
// low end itself and every edge up from it shares the one cut.
struct CrossingEdge {
    CrossingEdge() {}  // left unset: a cut sizes the list for the most edges, then writes them
    uint32_t low, high;
};
// Laid out as a CrossingEdge, so one store writes the edge.
uint64_t vertexPair(uint32_t low, uint32_t high) {
    return uint64_t(high) << 32 | low;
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
// triangle's order (each by its index in its half), `flags`, and the crossing edges from the lone
// corner to each other corner.
struct Split {
    uint32_t lone, x, y;
    uint32_t flags;  // the lone corner's half, and the kOn* bits
    uint32_t edgeX, edgeY;
};
// The low end of the crossing edge to x, or to y, lies on the plane. A vertex on the plane lies
// below, so with the lone corner below these both say the lone corner lies on the plane.
constexpr uint32_t kOnX = 2, kOnY = 4;
// By the side mask of a triangle's corners (bit k: corner k above): its lone corner, the next two
// in the triangle's order, and the lone corner's half. Bytes, each read in one load. A crossing
// triangle never has the mask 0 or 7.
struct SplitOrder {
    uint8_t lone, x, y, half;
};
constexpr SplitOrder splitOrder(int mask) {
    const int lone = mask == 1 || mask == 6 ? 0 : mask == 2 || mask == 5 ? 1 : 2;
    const int half = mask == 1 || mask == 2 || mask == 4 ? kAboveHalf : kBelowHalf;
    return {uint8_t(lone), uint8_t((lone + 1) % 3), uint8_t((lone + 2) % 3), uint8_t(half)};
}
constexpr SplitOrder kSplitOrder[8] = {splitOrder(0), splitOrder(1), splitOrder(2), splitOrder(3),
                                       splitOrder(4), splitOrder(5), splitOrder(6), splitOrder(7)};

// How the first pass left the blocks of triangles, submesh after submesh: a range of neighbouring
// blocks moved whole to `half` shifted, or (half kMixedBlock) one block triangle by triangle, with
// this many indices added to each half's loose list.
struct SortedBlock {
    uint32_t half;
    uint32_t shift;
    uint32_t blocks;
    uint32_t loose[2];
};

// Copies of one value, filled four at a time in a scratch array kept from cut to cut and copied
// in whole: resize(n, value) fills glm vectors about six times slower than pushing copies
// (libstdc++ 12), and a resize fills what it adds one by one before anything is written.
template <class T>
void appendCopies(std::vector<T>& to, size_t count, const T& value, std::vector<T>& scratch) {
    scratch.resize(count);
    const T four[4] = {value, value, value, value};
    T* at = scratch.data();
    T* const end = at + count;
    for (; end - at >= 4; at += 4) std::memcpy(at, four, sizeof four);
    for (; at != end; ++at) *at = value;
    to.insert(to.end(), scratch.begin(), scratch.end());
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
    bool normals_ = false, uvs_ = false, colours_ = false;
    size_t capSlot_ = 0;
    size_t halfCount_[2] = {};

    std::vector<float> distances_;  // signed distances, per vertex
    // Per vertex: its half in the top bit (a vertex on the plane goes below), its index in that
    // half below it. One look-up per corner in the triangle pass.
    std::vector<uint32_t> place_;
    std::vector<VertexRun> runs_;
    float onPlane_ = 0;  // the tolerance, as distances are stored

    std::vector<uint32_t> crossing_;   // corners of the triangles that cross the plane
    std::vector<size_t> crossingEnd_;  // per submesh, in corners
    std::vector<Split> splits_;        // of the crossing triangles, in their order
    FlatMap<uint64_t, uint32_t, VertexPairHash> crossingEdgeOf_;  // by vertexPair(low, high)
    std::vector<CrossingEdge> crossingEdges_;
    FlatMap<PositionBits, uint32_t, PositionHash> weldMap_;  // first vertex at a position
    FlatMap<EdgeKey, uint32_t, EdgeHash> pointOf_;           // cut points by edge
    std::vector<CutPoint> points_;
    std::vector<glm::vec3> pointPositions_;  // of the cut points, which are also the cap vertices
    std::vector<uint8_t> pinned_;            // cut points that are mesh vertices
    std::vector<EdgeCut> edgeCuts_;          // per crossing edge
    std::vector<CutSegment> segments_;
    // Where the pieces of split triangles start, per half and submesh: after the whole triangles.
    std::vector<size_t> piecesStart_[2];
    std::vector<uint32_t> vertexPoints_;  // scratch of dropCollapsedPieces
    std::vector<glm::dvec2> inPlane_;     // cut points in plane coordinates
    CutLoops loops_;
    CapFiller filler_;
    std::vector<uint32_t> capTriangles_;
    uint32_t capBase_[2] = {};  // the first cap vertex in each half
    std::vector<glm::vec2> capUvs_;
    std::vector<glm::vec3> capNormals_;
    std::vector<glm::vec4> capColours_;
    std::vector<uint32_t> parts_;
    // Vertices on the crossing edges, the same in both halves, until the halves' own vertices are
    // written.
    Mesh cutVertices_;
    std::vector<SortedBlock> blocks_;
    std::vector<uint32_t> loose_[2];     // whole triangles of the loose blocks, per half
    std::vector<size_t> wholeCount_[2];  // indices of whole triangles, per half and submesh

    // Blocks tested eight lanes to a register where the CPU has AVX2, four elsewhere, picked when
    // the program loads: one source for both, as BW_WIDE_PASS builds it, would leave SSE2 eight
    // lanes it takes one by one.
    template <size_t kLanes>
    [[gnu::always_inline]] void sortTrianglesBy();
#if BW_HAS_AVX2_VERSION
    BW_AVX2_VERSION void sortTriangles();
#endif
    BW_DEFAULT_VERSION void sortTriangles();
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
    const auto tol = onPlane_ = float(tolerance_);
    runs_.clear();
    bool below = false;
    const uint32_t aboveCount =
        placeVertices(distances, uint32_t(count), tol, place_.data(), runs_, below);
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
    colours_ = m.colours.size() == count;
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
    write(m.colours, &Mesh::colours, colours_);
}

// The first of two passes over the triangles: each half's whole triangles are counted, so its
// lists are sized exactly and written straight. Blocks away from the cut are only measured; near
// it, whole triangles go to a half's loose list and those that cross to the crossing list, split
// after the pass.
template <size_t kLanes>
[[gnu::always_inline]] inline void MeshSlicer::Cut::sortTrianglesBy() {
    const auto count = uint32_t(mesh_->positions.size());
    const float limit = rangeLimit(count);
    const size_t slots = mesh_->submeshes.size();
    size_t total = 0;
    for (const auto& indices : mesh_->submeshes) total += indices.size();
    for (int h = 0; h < 2; ++h) {
        wholeCount_[h].assign(slots, 0);
        if (loose_[h].size() < total) loose_[h].resize(total);
    }
    if (crossing_.size() < total) crossing_.resize(total);
    // Each submesh ends on a loose block. A loose one goes first, so every range has one before it.
    const size_t mostBlocks = total / kBlockIndices + slots + 1;
    if (blocks_.size() < mostBlocks) blocks_.resize(mostBlocks);
    blocks_[0].half = kMixedBlock;
    crossingEnd_.clear();
    SortedBlock* block = blocks_.data() + 1;
    const uint32_t* place = place_.data();
    // Below, above, crossing.
    uint32_t* lists[3] = {loose_[kBelowHalf].data(), loose_[kAboveHalf].data(), crossing_.data()};
    auto endLoose = [&](uint32_t* const* before) {
        block->half = kMixedBlock;
        block->loose[0] = uint32_t(lists[0] - before[0]);
        block->loose[1] = uint32_t(lists[1] - before[1]);
        ++block;
    };
    for (uint32_t s = 0; s < slots; ++s) {
        uint32_t* const looseStart[2] = {lists[0], lists[1]};
        const SortedBlock* const first = block;
        const std::vector<uint32_t>& indices = mesh_->submeshes[s];
        const uint32_t* const end = indices.data() + indices.size() / 3 * 3;
        const uint32_t* t = indices.data();
        for (; size_t(end - t) >= kBlockIndices; t += kBlockIndices) {
            // Away from the cut a block lies in one run, and moves to its half shifted: after a
            // block that moved alike, in one range with it.
            const BlockMove move = moveOfBlock<kLanes>(t, place, limit);
            if (move.half != kMixedBlock) {
                if (block[-1].half == move.half && block[-1].shift == move.shift) {
                    ++block[-1].blocks;
                    continue;
                }
                block->half = move.half;
                block->shift = move.shift;
                block->blocks = 1;
                ++block;
                continue;
            }
            // Near it, one by one: unrolled, with the range test taken out.
            uint32_t* const before[2] = {lists[0], lists[1]};
            if (move.inRange) {
#pragma GCC unroll 16
                for (size_t k = 0; k < kBlockIndices; k += 3) sortTriangle(t + k, true, lists);
            } else {
                for (size_t k = 0; k < kBlockIndices; k += 3) sortTriangle(t + k, false, lists);
            }
            endLoose(before);
        }
        uint32_t* const before[2] = {lists[0], lists[1]};
        for (; t < end; t += 3) sortTriangle(t, false, lists);
        endLoose(before);
        size_t moved[2] = {0, 0};  // blocks
        for (const SortedBlock* range = first; range < block; ++range)
            if (range->half != kMixedBlock) moved[range->half >> 31] += range->blocks;
        for (int h = 0; h < 2; ++h)
            wholeCount_[h][s] = moved[h] * kBlockIndices + size_t(lists[h] - looseStart[h]);
        crossingEnd_.push_back(size_t(lists[2] - crossing_.data()));
    }
}

#if BW_HAS_AVX2_VERSION
BW_AVX2_VERSION void MeshSlicer::Cut::sortTriangles() {
    sortTrianglesBy<8>();
}
#endif
BW_DEFAULT_VERSION void MeshSlicer::Cut::sortTriangles() {
    sortTrianglesBy<4>();
}

// One triangle near the cut, to its half's loose list or to the crossing list. Branching on the
// side predicts well (on a surface it changes a few times per ring), and measured faster than
// writing all three lists and moving one on. One that names a vertex past the last is left out.
// Inlined into the pass, so the lists' ends stay in registers.
[[gnu::always_inline]] inline void MeshSlicer::Cut::sortTriangle(const uint32_t* triangle,
                                                                 bool inRange, uint32_t** lists) {
    size_t a = triangle[0], b = triangle[1], c = triangle[2];  // widened once, as they load
    if (!inRange && std::max({a, b, c}) >= place_.size()) return;
    uint32_t pa = place_[a], pb = place_[b], pc = place_[c];
    // Held in plain registers: paired into vectors, as the compiler would, they take more steps.
    asm("" : "+r"(a), "+r"(b), "+r"(c), "+r"(pa), "+r"(pb), "+r"(pc));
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
        to[0] = uint32_t(a);
        to[1] = uint32_t(b);
        to[2] = uint32_t(c);
        to += 3;
    }
}

// The crossing triangles are split in three passes of independent steps, each a short loop:
// their crossing edges are found, then cut, then the triangles split into pieces. Each loop
// writes through cursors held in registers rather than a count or a vector's end in memory.
void MeshSlicer::Cut::findCrossingEdges() {
    const size_t triangles = crossingTriangles();
    splits_.resize(triangles);
    crossingEdges_.resize(2 * triangles);
    crossingEdgeOf_.start(2 * triangles);
    const auto edgeOf = crossingEdgeOf_.inserter();
    const uint32_t* const place = place_.data();
    const float* const distances = distances_.data();
    const float tolerance = onPlane_;
    const uint32_t* crossing = crossing_.data();
    CrossingEdge* const edges = crossingEdges_.data();
    uint32_t edgeCount = 0;
    // The edge from `low`, below or on the plane, to `high` above it.
    auto edge = [&](uint32_t low, uint32_t high, bool lowOnPlane) {
        high = lowOnPlane ? low : high;
        bool inserted = false;
        const uint64_t pair = vertexPair(low, high);
        const uint32_t e = edgeOf.findOrInsert(pair, edgeCount, inserted);
        std::memcpy(static_cast<void*>(edges + edgeCount), &pair, sizeof pair);
        edgeCount += inserted;
        return e;
    };
    Split* split = splits_.data();
    for (Split* const end = split + triangles; split != end; ++split, crossing += 3) {
        const SplitOrder& order =
            kSplitOrder[place[crossing[0]] >> 31 | place[crossing[1]] >> 31 << 1 |
                        place[crossing[2]] >> 31 << 2];
        const uint32_t lone = crossing[order.lone], x = crossing[order.x], y = crossing[order.y];
        const uint32_t loneHalf = order.half;
        const uint32_t lowX = loneHalf ? x : lone, highX = loneHalf ? lone : x;
        const uint32_t lowY = loneHalf ? y : lone, highY = loneHalf ? lone : y;
        const bool onX = std::abs(distances[lowX]) <= tolerance;
        const bool onY = std::abs(distances[lowY]) <= tolerance;
        // Field by field, as addPieces reads them back (see CapTriangulator::addRing).
        split->lone = place[lone] & kIndexBits;
        split->x = place[x] & kIndexBits;
        split->y = place[y] & kIndexBits;
        split->flags = loneHalf | (onX ? kOnX : 0) | (onY ? kOnY : 0);
        split->edgeX = edge(lowX, highX, onX);
        split->edgeY = edge(lowY, highY, onY);
    }
    crossingEdges_.resize(edgeCount);
}

// Each crossing edge's cut point, found by the positions of its ends, and its vertex in each
// half: the vertex itself below where it lies on the plane, otherwise one made for both halves.
BW_WIDE_PASS void MeshSlicer::Cut::cutCrossingEdges() {
    const glm::vec3* const positions = mesh_->positions.data();
    const uint32_t* const place = place_.data();
    const size_t count = crossingEdges_.size();
    edgeCuts_.resize(count);
    points_.resize(count);
    pinned_.resize(count);
    pointOf_.start(count);
    const auto pointOf = pointOf_.inserter();
    EdgeCut* const cuts = edgeCuts_.data();
    CutPoint* const points = points_.data();
    uint8_t* const pinned = pinned_.data();
    uint32_t pointCount = 0;
    // The cut vertices follow each half's own vertices.
    auto below = uint32_t(halfCount_[kBelowHalf]), above = uint32_t(halfCount_[kAboveHalf]);
    // One path for both kinds of edge: a vertex on the plane is an edge whose ends are the same.
    const CrossingEdge* edge = crossingEdges_.data();
    for (EdgeCut* cut = cuts; cut != cuts + count; ++cut, ++edge, ++below, ++above) {
        const uint32_t a = edge->low, b = edge->high;
        const bool vertex = a == b;
        const PositionBits low = positionBits(positions[a]), high = positionBits(positions[b]);
        const EdgeKey key = {{low.xy, high.xy, low.z | uint64_t(high.z) << 32}};
        // The point goes from the end first in position order, so that every seam copy lands on
        // the same bits. Swapped by a mask: a branch on it goes either way as often.
        const uint32_t flipEnds = (a ^ b) & (0 - uint32_t(before(high, low)));
        bool inserted = false;
        const uint32_t p = pointOf.findOrInsert(key, pointCount, inserted);
        points[pointCount].source = a ^ flipEnds;
        points[pointCount].end = b ^ flipEnds;
        pinned[pointCount] = vertex;
        pointCount += inserted;
        cut->vertex[kBelowHalf] = vertex ? place[a] & kIndexBits : below;
        cut->vertex[kAboveHalf] = above;
        cut->point = p;
    }
    points_.resize(pointCount);
    pinned_.resize(pointCount);
}

// Each crossing triangle's lone corner keeps one triangle; the other two share a quad of two.
// The pieces go straight into their halves, after the whole triangles of their submesh, and the
// cross-section's segments are noted on the way.
BW_WIDE_PASS void MeshSlicer::Cut::addPieces() {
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
    const EdgeCut* const cuts = edgeCuts_.data();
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
        for (const Split* const end = split + triangles; split != end; ++split) {
            const uint32_t flags = split->flags, hl = flags & 1;
            const EdgeCut& ex = cuts[split->edgeX];
            const EdgeCut& ey = cuts[split->edgeY];
            const uint32_t il = split->lone, ix = split->x, iy = split->y;
            const uint32_t exl = ex.vertex[hl], eyl = ey.vertex[hl], exo = ex.vertex[1 - hl],
                           eyo = ey.vertex[1 - hl];
            const uint32_t px = ex.point, py = ey.point;
            uint32_t* lone = hl ? above : below;
            uint32_t* other = hl ? below : above;
            if (px != py && (flags & (kOnX | kOnY)) == 0) {
                // Two cut points and no corner on the plane: no piece collapses.
                put(lone, il, exl, eyl, true);
                put(other, exo, ix, iy, true);
                put(other, exo, iy, eyo, true);
            } else {
                // A corner on the plane is its own cut point.
                const uint32_t pl = !hl && (flags & kOnX) ? px : kNone;
                const uint32_t pcx = hl && (flags & kOnX) ? px : kNone;
                const uint32_t pcy = hl && (flags & kOnY) ? py : kNone;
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
// copy lands on the same bits. The plane coordinates and cap UVs follow in a loop of their own:
// taken in the same loop, each point's steps made one chain too long for the core to overlap the
// points, and it ran slower.
BW_WIDE_PASS void MeshSlicer::Cut::placeCutPoints() {
    const glm::vec3* positions = mesh_->positions.data();
    const glm::dvec3 origin(origin_), normal = normal_, uvOrigin = uvOrigin_;
    const Double2 ax = {axisU_.x, axisV_.x}, ay = {axisU_.y, axisV_.y}, az = {axisU_.z, axisV_.z};
    const double scale = options_.capUvScale;
    const size_t count = points_.size();
    inPlane_.resize(count);
    pointPositions_.resize(count);
    capUvs_.resize(count);
    CutPoint* point = points_.data();
    glm::dvec2* inPlane = inPlane_.data();
    glm::vec3* placed = pointPositions_.data();
    glm::vec2* capUv = capUvs_.data();
    for (size_t k = 0; k < count; ++k) {
        const uint32_t source = point[k].source, end = point[k].end;
        glm::vec3 position = positions[source];
        if (source != end) {
            const glm::vec3 to = positions[end];
            const glm::dvec3 p0(position), p1(to);
            const double d0 = glm::dot(normal, p0 - origin), d1 = glm::dot(normal, p1 - origin);
            position = glm::vec3(p0 + (p1 - p0) * (d0 / (d0 - d1)));
        }
        placed[k] = position;
    }
    // From a point of the plane inside the mesh's bounds: small numbers, which are also the caps'
    // UVs.
    for (size_t k = 0; k < count; ++k) {
        const glm::dvec3 p = glm::dvec3(placed[k]) - uvOrigin;
        const Double2 uv = p.x * ax + p.y * ay + p.z * az;
        std::memcpy(&inPlane[k], &uv, sizeof uv);
        const Float2 scaled = __builtin_convertvector(uv * scale, Float2);
        std::memcpy(&capUv[k], &scaled, sizeof scaled);
    }
}

// The attributes of each cut vertex interpolated along its edge. The normal is worked in four
// lanes, so its three divisions are one, with the same bits.
BW_WIDE_PASS void MeshSlicer::Cut::makeCutVertices() {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    const Mesh& m = *mesh_;
    Mesh& out = cutVertices_;
    const size_t count = crossingEdges_.size();
    out.positions.resize(count);
    out.normals.resize(normals_ ? count : 0);
    out.uvs.resize(uvs_ ? count : 0);
    out.colours.resize(colours_ ? count : 0);
    const CrossingEdge* edges = crossingEdges_.data();
    const EdgeCut* cuts = edgeCuts_.data();
    const glm::vec3* cutPositions = pointPositions_.data();
    const float* distances = distances_.data();
    const glm::vec3* normalsIn = normals_ ? m.normals.data() : nullptr;
    const glm::vec2* uvsIn = uvs_ ? m.uvs.data() : nullptr;
    const glm::vec4* coloursIn = colours_ ? m.colours.data() : nullptr;
    glm::vec3* positions = out.positions.data();
    glm::vec3* normals = out.normals.data();
    glm::vec2* uvs = out.uvs.data();
    glm::vec4* colours = out.colours.data();
    // One loop for each set of attributes a mesh can have, with no test per edge.
    auto each = [&](auto withNormals, auto withUvs, auto withColours)
        __attribute__((always_inline)) {
        for (size_t k = 0; k < count; ++k) {
            const uint32_t low = edges[k].low, high = edges[k].high;
            const uint32_t a = std::min(low, high), b = std::max(low, high);
            positions[k] = cutPositions[cuts[k].point];
            if (a == b) {  // a vertex on the plane
                if constexpr (decltype(withNormals)::value) {
                    const glm::vec3 n = normalsIn[a];
                    const float length = glm::length(n);
                    normals[k] = length > 1e-12f ? n / length : n;
                }
                if constexpr (decltype(withUvs)::value) uvs[k] = uvsIn[a];
                if constexpr (decltype(withColours)::value) colours[k] = coloursIn[a];
                continue;
            }
            const float da = distances[a], t = da / (da - distances[b]);
            const float s = 1 - t;
            const Float4 ta = {s, s, s, s}, tb = {t, t, t, t};
            if constexpr (decltype(withNormals)::value) {
                // With a below b, four floats from a's normal on, and the four that end with b's,
                // lie inside the array; the fourth lane is left over.
                const Float4 na = load4<Float4>(&normalsIn[a].x);
                const auto before = load4<Float4>(&normalsIn[b].x - 1);
                const Float4 nb = __builtin_shufflevector(before, before, 1, 2, 3, 0);
                const Float4 n = na * ta + nb * tb;
                const Float4 square = n * n;
                const float length = std::sqrt(square[0] + square[1] + square[2]);
                const Float4 unit = length > 1e-12f ? n / length : na;
                normals[k] = {unit[0], unit[1], unit[2]};
            }
            if constexpr (decltype(withUvs)::value) uvs[k] = uvsIn[a] * s + uvsIn[b] * t;
            if constexpr (decltype(withColours)::value)
                store4(&colours[k],
                       load4<Float4>(&coloursIn[a]) * ta + load4<Float4>(&coloursIn[b]) * tb);
        }
    };
    const std::true_type with;
    const std::false_type without;
    auto coloursOr = [&](auto n, auto u) __attribute__((always_inline)) {
        colours_ ? each(n, u, with) : each(n, u, without);
    };
    auto uvsOr = [&](auto n) __attribute__((always_inline)) {
        uvs_ ? coloursOr(n, with) : coloursOr(n, without);
    };
    normals_ ? uvsOr(with) : uvsOr(without);
}

uint32_t MeshSlicer::Cut::weld(uint32_t v) {
    bool inserted = false;
    return weldMap_.findOrInsert(positionBits(mesh_->positions[v]), v, inserted);
}

void MeshSlicer::Cut::traceCrossSection() {
    loops_.trace(points_.size(), segments_);
    loops_.mergeRuns(inPlane_, pinned_, tolerance_);
    if (!loops_.merged()) return;
    // Merged points move onto the point that stands for them, with every vertex and piece on them.
    for (uint32_t i = 0; i < points_.size(); ++i)
        pointPositions_[i] = pointPositions_[loops_.representative(i)];
    for (const EdgeCut& cut : edgeCuts_)
        if (loops_.representative(cut.point) != cut.point)
            for (int h = 0; h < 2; ++h)
                half_[h]->positions[cut.vertex[h]] = pointPositions_[cut.point];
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

// The caps run opposite ways round: the cap below keeps the triangles' order and is a shifted
// copy, the cap above swaps each one's last two corners, four triangles (three lanes of four
// corners) a step.
void MeshSlicer::Cut::writeCaps() {
    const size_t count = capTriangles_.size() / 3 * 3;
    const uint32_t* from = capTriangles_.data();
    for (int h = 0; h < 2; ++h) {
        std::vector<uint32_t>& caps = half_[h]->submeshes[capSlot_];
        const size_t first = caps.size();
        caps.resize(first + count);
        uint32_t* to = caps.data() + first;
        const uint32_t base = capBase_[h];
        size_t i = 0;
        if (h == kBelowHalf) {
            for (; i + 4 <= count; i += 4) store4(to + i, load4<UInt4>(from + i) + base);
            for (; i < count; ++i) to[i] = from[i] + base;
            continue;
        }
        for (; i + 12 <= count; i += 12) {
            const auto a = load4<UInt4>(from + i), b = load4<UInt4>(from + i + 4),
                       c = load4<UInt4>(from + i + 8);
            // Each shuffle takes two lanes from either side, as SSE's shufps does.
            const UInt4 b2c0 = __builtin_shufflevector(b, c, 2, 3, 4, 4);
            const UInt4 b3c1 = __builtin_shufflevector(b, c, 3, 3, 5, 5);
            store4(to + i, __builtin_shufflevector(a, a, 0, 2, 1, 3) + base);
            store4(to + i + 4, __builtin_shufflevector(b, b2c0, 1, 0, 4, 6) + base);
            store4(to + i + 8, __builtin_shufflevector(b3c1, c, 0, 2, 7, 6) + base);
        }
        for (; i < count; i += 3) {
            to[i] = from[i] + base;
            to[i + 1] = from[i + 2] + base;
            to[i + 2] = from[i + 1] + base;
        }
    }
}

// The second pass: each range of blocks moves shifted, and the loose lists of neighbouring loose
// blocks are copied as one.
void MeshSlicer::Cut::writeWholeTriangles() {
    const SortedBlock* block = blocks_.data() + 1;
    const uint32_t* loose[2] = {loose_[kBelowHalf].data(), loose_[kAboveHalf].data()};
    for (size_t s = 0; s < mesh_->submeshes.size(); ++s) {
        std::vector<uint32_t>* const out[2] = {&half_[kBelowHalf]->submeshes[s],
                                               &half_[kAboveHalf]->submeshes[s]};
        const uint32_t* const indices = mesh_->submeshes[s].data();
        // Indices in whole blocks; the loose block after them holds the last triangles, maybe none.
        const size_t whole = mesh_->submeshes[s].size() / 3 * 3 / kBlockIndices * kBlockIndices;
        size_t at = 0;
        for (bool last = false; !last;) {
            if (at < whole && block->half != kMixedBlock) {
                const size_t end = at + block->blocks * kBlockIndices;
                appendShifted(*out[block->half >> 31], indices + at, indices + end, block->shift);
                at = end;
                ++block;
                continue;
            }
            size_t count[2] = {0, 0};
            for (; !last && block->half == kMixedBlock; ++block, at += kBlockIndices) {
                for (int h = 0; h < 2; ++h) count[h] += block->loose[h];
                last = at == whole;
            }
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
    for (int h = 0; h < 2; ++h) {
        Mesh& out = *half_[h];
        capBase_[h] = uint32_t(out.positions.size());
        out.positions.insert(out.positions.end(), pointPositions_.begin(), pointPositions_.end());
        if (normals_)
            appendCopies(out.normals, count, glm::vec3(h == kBelowHalf ? normal_ : -normal_),
                         capNormals_);
        if (uvs_) out.uvs.insert(out.uvs.end(), capUvs_.begin(), capUvs_.end());
        if (colours_) appendCopies(out.colours, count, options_.capColour, capColours_);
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
    // Cut straight into the returned halves, one object on every path: not moved on the way out.
    std::optional<SliceResult> result(std::in_place);
    if (!slicer.slice(mesh, plane, options, *result)) result.reset();
    return result;
}

}  // namespace bw
