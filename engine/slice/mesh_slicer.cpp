#include "engine/slice/mesh_slicer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/slice/cap_filler.h"
#include "engine/slice/cut_loops.h"
#include "engine/slice/flat_map.h"

namespace bw {

namespace {

constexpr uint32_t kNone = ~0u;
constexpr int kBelowHalf = 0;
constexpr int kAboveHalf = 1;
constexpr uint32_t kAboveBit = 1u << 31;
constexpr uint32_t kIndexBits = kAboveBit - 1;

uint64_t pairKey(uint32_t a, uint32_t b) {
    return uint64_t(a) << 32 | b;
}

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
    uint32_t source;  // the (welded) mesh vertex it starts from
};

// The output vertices where one triangle edge (or one vertex on the plane) meets the cut.
struct EdgeCut {
    uint32_t vertex[2];
    uint32_t point;
};

// A piece of a split triangle, held back until merged cut points show which pieces collapsed.
struct Piece {
    uint32_t vertex[3];
    uint32_t point[3];  // the cut point each corner sits on; kNone off the plane
    uint32_t submesh;
    int half;
};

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
    uint32_t addVertex(int half, uint32_t a, uint32_t b, double t, const glm::vec3& position);
    uint32_t weld(uint32_t v);
    void traceCrossSection();
    void emitCaps();
    void writeTriangles();
    uint32_t capVertex(int half, uint32_t point);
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
    float onPlane_ = 0;  // the tolerance, as distances are stored

    std::vector<uint32_t> weld_;  // first vertex at the same position, found on demand
    FlatMap<PositionKey, uint32_t, PositionHash> weldMap_;
    FlatMap<uint64_t, uint32_t, U64Hash> pointMap_;  // welded edge or vertex -> cut point
    FlatMap<uint64_t, uint32_t, U64Hash> edgeMap_;   // mesh edge or vertex -> edge cut
    std::vector<CutPoint> points_;
    std::vector<uint8_t> pinned_;  // cut points that are mesh vertices
    std::vector<EdgeCut> edgeCuts_;
    std::vector<CutSegment> segments_;
    std::vector<Piece> pieces_;
    std::vector<glm::dvec2> inPlane_;  // cut points in plane coordinates
    CutLoops loops_;
    CapFiller filler_;
    std::vector<uint32_t> capTriangles_;
    std::vector<uint32_t> capVertices_[2];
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
    const auto n = glm::vec3(normal_);
    distances_.resize(count);
    float* distances = distances_.data();
    glm::vec3 lo = positions[0], hi = positions[0];
    for (size_t v = 0; v < count; ++v) {
        const glm::vec3 p = positions[v];
        distances[v] = glm::dot(n, p - origin);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Relative to the mesh's size, and no finer than float positions resolve where it sits.
    const glm::vec3 far = glm::max(glm::abs(lo), glm::abs(hi));
    const double magnitude =
        std::max({double(far.x), double(far.y), double(far.z), std::abs(distance_)});
    tolerance_ = 1e-6 * glm::length(glm::dvec3(hi - lo)) + 8.0 * FLT_EPSILON * magnitude;

    place_.resize(count);
    uint32_t* place = place_.data();
    uint32_t aboveCount = 0, belowCount = 0;
    bool below = false;
    const auto tol = onPlane_ = float(tolerance_);
    for (size_t v = 0; v < count; ++v) {
        const float d = distances[v];
        const bool isAbove = d > tol;
        below |= d < -tol;
        place[v] = isAbove ? aboveCount | kAboveBit : belowCount;
        aboveCount += isAbove;
        belowCount += !isAbove;
    }
    halfCount_[kAboveHalf] = aboveCount;
    halfCount_[kBelowHalf] = belowCount;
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
    weld_.assign(count, kNone);
    weldMap_.clear();
    pointMap_.clear();
    edgeMap_.clear();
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
    const size_t count = m.positions.size();
    const uint32_t* place = place_.data();
    auto write = [&](const auto& from, auto member) {
        for (int h = 0; h < 2; ++h) {
            auto& out = half_[h]->*member;
            const auto& cut = cutVertices_[h].*member;
            out.reserve(halfCount_[h] + cut.size() + points_.size());
            out.resize(halfCount_[h]);
            out.insert(out.end(), cut.begin(), cut.end());
        }
        // One attribute at a time keeps each pass streaming; the halves' order is the mesh's.
        auto* below = (half_[kBelowHalf]->*member).data();
        auto* above = (half_[kAboveHalf]->*member).data();
        for (size_t v = 0; v < count; ++v) {
            if (place[v] & kAboveBit)
                *above++ = from[v];
            else
                *below++ = from[v];
        }
    };
    for (int h = 0; h < 2; ++h) {
        half_[h]->positions.clear();
        half_[h]->normals.clear();
        half_[h]->uvs.clear();
        half_[h]->colors.clear();
    }
    write(m.positions, &Mesh::positions);
    if (normals_) write(m.normals, &Mesh::normals);
    if (uvs_) write(m.uvs, &Mesh::uvs);
    if (colors_) write(m.colors, &Mesh::colors);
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
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (std::max({a, b, c}) >= count) continue;
            const uint32_t pa = place[a], pb = place[b], pc = place[c];
            const uint32_t aboveCorners = (pa >> 31) + (pb >> 31) + (pc >> 31);
            if (aboveCorners == 0 || aboveCorners == 3) {
                uint32_t*& to = aboveCorners ? above : below;
                to[0] = pa & kIndexBits;
                to[1] = pb & kIndexBits;
                to[2] = pc & kIndexBits;
                to += 3;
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
    const uint64_t key = lowOnPlane ? pairKey(low, low) : pairKey(std::min(a, b), std::max(a, b));
    bool inserted = false;
    const uint32_t index = edgeMap_.findOrInsert(key, uint32_t(edgeCuts_.size()), inserted);
    if (!inserted) return index;

    EdgeCut cut{};
    if (lowOnPlane) {
        cut.point = pointAtVertex(low);
        cut.vertex[kBelowHalf] = indexOf(low);
        cut.vertex[kAboveHalf] = addVertex(kAboveHalf, low, low, 0, mesh_->positions[low]);
    } else {
        const uint32_t first = std::min(a, b), second = std::max(a, b);
        const double d0 = distances_[first], d1 = distances_[second];
        const double t = d0 / (d0 - d1);
        cut.point = pointOnEdge(first, second);
        for (int h = 0; h < 2; ++h)
            cut.vertex[h] = addVertex(h, first, second, t, points_[cut.point].position);
    }
    edgeCuts_.push_back(cut);
    return index;
}

uint32_t MeshSlicer::Cut::pointOnEdge(uint32_t a, uint32_t b) {
    const uint32_t wa = weld(a), wb = weld(b);
    const uint32_t first = std::min(wa, wb), second = std::max(wa, wb);
    bool inserted = false;
    const uint32_t index =
        pointMap_.findOrInsert(pairKey(first, second), uint32_t(points_.size()), inserted);
    if (inserted) {
        // From the welded ends in a fixed order, so every seam copy lands on the same bits.
        const double d0 = distances_[first], d1 = distances_[second];
        const glm::dvec3 p0(mesh_->positions[first]), p1(mesh_->positions[second]);
        points_.push_back({glm::vec3(p0 + (p1 - p0) * (d0 / (d0 - d1))), first});
        pinned_.push_back(0);
    }
    return index;
}

uint32_t MeshSlicer::Cut::pointAtVertex(uint32_t v) {
    const uint32_t w = weld(v);
    bool inserted = false;
    const uint32_t index =
        pointMap_.findOrInsert(pairKey(w, w), uint32_t(points_.size()), inserted);
    if (inserted) {
        points_.push_back({mesh_->positions[w], w});
        pinned_.push_back(1);
    }
    return index;
}

uint32_t MeshSlicer::Cut::addVertex(int half, uint32_t a, uint32_t b, double t,
                                    const glm::vec3& position) {
    const Mesh& m = *mesh_;
    Mesh& out = cutVertices_[half];
    const auto index = uint32_t(halfCount_[half] + out.positions.size());
    const auto ft = float(t);
    out.positions.push_back(position);
    if (normals_) {
        const glm::vec3 n = glm::mix(m.normals[a], m.normals[b], ft);
        const float length = glm::length(n);
        out.normals.push_back(length > 1e-12f ? n / length : m.normals[a]);
    }
    if (uvs_) out.uvs.push_back(glm::mix(m.uvs[a], m.uvs[b], ft));
    if (colors_) out.colors.push_back(glm::mix(m.colors[a], m.colors[b], ft));
    return index;
}

uint32_t MeshSlicer::Cut::weld(uint32_t v) {
    if (weld_[v] == kNone) {
        bool inserted = false;
        weld_[v] = weldMap_.findOrInsert(positionKey(mesh_->positions[v]), v, inserted);
    }
    return weld_[v];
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

void MeshSlicer::Cut::emitCaps() {
    capTriangles_.clear();
    filler_.fill(
        inPlane_, loops_, [this](uint32_t point) { return partOf(point); }, capTriangles_);
    for (int h = 0; h < 2; ++h) capVertices_[h].assign(points_.size(), kNone);
    std::vector<uint32_t>& below = capIndices_[kBelowHalf];
    std::vector<uint32_t>& above = capIndices_[kAboveHalf];
    for (size_t i = 0; i + 2 < capTriangles_.size(); i += 3) {
        const uint32_t a = capTriangles_[i], b = capTriangles_[i + 1], c = capTriangles_[i + 2];
        appendTriangle(below, capVertex(kBelowHalf, a), capVertex(kBelowHalf, b),
                       capVertex(kBelowHalf, c));
        appendTriangle(above, capVertex(kAboveHalf, a), capVertex(kAboveHalf, c),
                       capVertex(kAboveHalf, b));
    }
}

// The cap of the half below faces along the normal; the cap above faces against it.
uint32_t MeshSlicer::Cut::capVertex(int half, uint32_t point) {
    uint32_t& index = capVertices_[half][point];
    if (index != kNone) return index;
    Mesh& out = *half_[half];
    index = uint32_t(out.positions.size());
    const glm::vec3 position = points_[point].position;
    out.positions.push_back(position);
    if (normals_) out.normals.push_back(glm::vec3(half == kBelowHalf ? normal_ : -normal_));
    if (uvs_) {
        const glm::dvec3 p = glm::dvec3(position) - uvOrigin_;
        out.uvs.push_back(glm::vec2(glm::dvec2(glm::dot(p, axisU_), glm::dot(p, axisV_)) *
                                    double(options_.capUvScale)));
    }
    if (colors_) out.colors.push_back(options_.capColor);
    return index;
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
