#include "engine/slice/internal/cap_triangulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/slice/internal/float4.h"

namespace bw {

struct CapTriangulator::Node {
    glm::dvec2 p;
    uint32_t point;
    uint32_t prev;
    uint32_t next;
    // Set by clipEars. Clipping only sharpens the neighbours' corners: a reflex corner that
    // turned convex, or was clipped, stays convex.
    bool reflex;
};

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// Twice the signed area of (a, b, c): positive when they turn counter-clockwise.
double cross(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether a corner turning by `turn` (twice its triangle's area) between edges of squared lengths
// uu and vv turns by more than rounding. A straight run of cut points (the two edges of a flat
// quad) does not, so convex sections never pay for reflex tests, and a corner in a straight run
// is no ear, since its triangle would be a sliver of no area.
bool sharp(double turn, double uu, double vv) {
    return turn * turn > 1e-10 * uu * vv;
}

bool reflex(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    const double turn = cross(a, b, c);
    return turn < 0 && sharp(turn, glm::dot(b - a, b - a), glm::dot(c - b, c - b));
}

bool turnsLeft(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    const double turn = cross(a, b, c);
    return turn > 0 && sharp(turn, glm::dot(b - a, b - a), glm::dot(c - b, c - b));
}

// Points and vectors of the convex clipping in one register (Double2): the same operations in
// the same order as on glm's vectors, so the same bits, in fewer instructions.
Double2 lanesOf(const glm::dvec2& p) {
    Double2 v;
    std::memcpy(&v, &p, sizeof v);
    return v;
}

// Lane 0 of t - {t[1], t[1]} and of t + {t[1], t[1]}: worked on whole registers, as taking lane 0
// out first costs a copy.
double lowLessHigh(const Double2& t) {
    return (t - Double2{t[1], t[1]})[0];
}
double lowPlusHigh(const Double2& t) {
    return (t + Double2{t[1], t[1]})[0];
}

// As cross(a, b, c) of u = b - a and w = c - a; of two points, the shoelace term of the edge
// between them.
double cross(const Double2& u, const Double2& w) {
    return lowLessHigh(u * Double2{w[1], w[0]});
}

double squaredLength(const Double2& v) {
    return lowPlusHigh(v * v);
}

// Room for `count` more triangles, whose corners are then written in place.
uint32_t* makeRoom(std::vector<uint32_t>& triangles, size_t count) {
    const size_t at = triangles.size();
    triangles.resize(at + 3 * count);
    return triangles.data() + at;
}

void putTriangle(uint32_t*& to, uint32_t a, uint32_t b, uint32_t c) {
    to[0] = a;
    to[1] = b;
    to[2] = c;
    to += 3;
}

// A later pass of CapTriangulator::clipConvex, in place, with each corner's turn tested anew
// (its neighbours may have moved). Returns the corners left. Inlined, so that it is built for the
// clipping's own target.
[[gnu::always_inline]] inline size_t clipPass(const glm::dvec2* p, uint32_t* ring, size_t size,
                                              uint32_t*& triangles) {
    uint32_t* out = triangles;
    uint32_t* kept = ring;  // stays behind the reads: ring[i..i + 2] is still the pass's own
    const uint32_t first = ring[0];
    // ring[i], carried from test to test: after a clip it is the corner the test read last.
    uint32_t at = first;
    Double2 a = lanesOf(p[at]);
    size_t i = 0;
    // Tests the corner after ring[i] and moves on, past it if it is clipped.
    auto clipNext = [&] {
        const uint32_t next = ring[i + 1], after = ring[i + 2];
        const Double2 b = lanesOf(p[next]), c = lanesOf(p[after]), u = b - a;
        const double turn = cross(u, c - a);
        if (turn > 0 && sharp(turn, squaredLength(u), squaredLength(c - b))) {
            putTriangle(out, at, next, after);
            at = after;
            a = c;
            i += 2;
            return true;
        }
        at = next;
        a = b;
        ++i;
        return false;
    };
    size_t clipsLeft = size - 3;
    // The first corner is never clipped: it moves to the end, to start the next pass further on.
    if (clipNext()) --clipsLeft;  // to none only in a ring of four, where nothing is left to test
    while (i + 2 < size) {
        *kept++ = at;
        if (clipNext() && --clipsLeft == 0) break;
    }
    for (; i < size; ++i) *kept++ = ring[i];
    *kept++ = first;
    triangles = out;
    return size_t(kept - ring);
}

// Inside or on the border of a triangle of either winding.
bool inTriangle(const glm::dvec2& p, const glm::dvec2& a, const glm::dvec2& b,
                const glm::dvec2& c) {
    const double ab = cross(a, b, p), bc = cross(b, c, p), ca = cross(c, a, p);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

}  // namespace

CapTriangulator::CapTriangulator() = default;
CapTriangulator::~CapTriangulator() = default;

void CapTriangulator::triangulate(std::span<const glm::dvec2> points,
                                  std::span<const uint32_t> outer,
                                  std::span<const std::span<const uint32_t>> holes,
                                  std::vector<uint32_t>& triangles) {
    if (outer.size() < 3) return;
    const bool holed =
        std::any_of(holes.begin(), holes.end(), [](const auto& hole) { return hole.size() >= 3; });
    if (!holed && clipConvex(points, outer, false, triangles)) return;
    clipWithHoles(points, outer, holes, triangles);
}

void CapTriangulator::triangulateIfCounterClockwise(std::span<const glm::dvec2> points,
                                                    std::span<const uint32_t> ring,
                                                    std::vector<uint32_t>& triangles) {
    if (ring.size() < 3 || clipConvex(points, ring, true, triangles)) return;
    if (ringTwiceArea(points, ring, [](const glm::dvec2&) {}) >= 0)
        clipWithHoles(points, ring, {}, triangles);
}

void CapTriangulator::clipWithHoles(std::span<const glm::dvec2> points,
                                    std::span<const uint32_t> outer,
                                    std::span<const std::span<const uint32_t>> holes,
                                    std::vector<uint32_t>& triangles) {
    nodes_.clear();
    const uint32_t start = addRing(points, outer);

    // Right to left: each bridge then sees the holes bridged before it as part of the outer ring.
    holeOrder_.clear();
    for (const auto& hole : holes) {
        if (hole.size() < 3) continue;
        const uint32_t first = addRing(points, hole);
        uint32_t right = first;
        for (uint32_t n = nodes_[first].next; n != first; n = nodes_[n].next)
            if (nodes_[n].p.x > nodes_[right].p.x) right = n;
        holeOrder_.emplace_back(nodes_[right].p.x, right);
    }
    std::sort(holeOrder_.begin(), holeOrder_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [x, hole] : holeOrder_) bridgeHole(start, hole);

    clipEars(start, triangles);
}

// A ring with no reflex corner (a straight run of cut points is not one: the common section)
// needs no ear tests beyond each corner's own turn: its corners are clipped as the linked ring
// would clip them, every other one as it goes round, from a plain array. Each pass clips every
// other corner that turns left and never the first, which moves to the end so that the next
// pass starts one further on. The triangles are found as the turns are, and kept only when no
// corner turns right (and, if asked, the ring runs counter-clockwise).
BW_WIDE_PASS bool CapTriangulator::clipConvex(std::span<const glm::dvec2> points,
                                              std::span<const uint32_t> ring, bool skipClockwise,
                                              std::vector<uint32_t>& triangles) {
    const size_t n = ring.size();
    if (clipped_.size() < 3 * (n - 2)) clipped_.resize(3 * (n - 2));  // however the corners go
    uint32_t* const clipped = clipped_.data();
    uint32_t* out = clipped;
    left_.resize(n);
    uint32_t* const left = left_.data();
    uint32_t* kept = left;
    const uint32_t* const id = ring.data();
    const glm::dvec2* const p = points.data();
    // The first pass runs with the convexity check, on the ring's own corners: each corner's turn
    // is found once, and each edge's vector and length once, carried from corner to corner. The
    // area adds up edge by edge on the way, from the last one, as ringTwiceArea adds it.
    Double2 a = lanesOf(p[id[n - 1]]), b = lanesOf(p[id[0]]), u = b - a;
    double uu = squaredLength(u), area = 0.0 + cross(a, b);
    // The turn at b, moving on to c: -1 sharp right, 1 sharp left, 0 straight.
    auto turnOnTo = [&](const Double2& c) {
        const Double2 v = c - b;
        const double turn = cross(u, c - a), vv = squaredLength(v);
        const int sense = sharp(turn, uu, vv) ? (turn < 0 ? -1 : 1) : 0;
        area += cross(b, c);
        a = b;
        b = c;
        u = v;
        uu = vv;
        return sense;
    };
    // The first and last corners are never clipped in the first pass.
    if (turnOnTo(lanesOf(p[id[1]])) < 0) return false;
    for (size_t i = 1; i + 1 < n; ++i) {
        const int sense = turnOnTo(lanesOf(p[id[i + 1]]));
        if (sense < 0) return false;
        if (sense == 0 || n == 3) {  // a ring of three is the last triangle as it stands
            *kept++ = id[i];
            continue;
        }
        putTriangle(out, id[i - 1], id[i], id[i + 1]);
        // The corner after a clipped one stays.
        if (++i + 1 == n) break;
        if (turnOnTo(lanesOf(p[id[i + 1]])) < 0) return false;
        *kept++ = id[i];
    }
    const double twiceArea = area;
    // The last corner, whose edge on to the first point was added first.
    if (turnOnTo(lanesOf(p[id[0]])) < 0) return false;
    // Only a ring whose every corner is straight gets this far clockwise: it is left out.
    if (skipClockwise && twiceArea < 0) return true;
    if (n == 3) {
        putTriangle(out, id[0], id[1], id[2]);
    } else {
        *kept++ = id[n - 1];
        *kept++ = id[0];
        size_t size = size_t(kept - left);
        for (int idle = size == n; size > 3 && idle < 2;) {
            const size_t count = clipPass(p, left, size, out);
            idle = count == size ? idle + 1 : 0;
            size = count;
        }
        // What is left turns nowhere (every corner on one line): a fan, as the linked ring would.
        for (size_t i = 1; i + 1 < size; ++i) putTriangle(out, left[0], left[i], left[i + 1]);
    }
    triangles.insert(triangles.end(), clipped, out);
    return true;
}

uint32_t CapTriangulator::addRing(std::span<const glm::dvec2> points,
                                  std::span<const uint32_t> ring) {
    const auto first = uint32_t(nodes_.size());
    const auto n = uint32_t(ring.size());
    // Field by field: a node built whole on the stack is read back wider than it was written,
    // which stalls store forwarding on every node.
    nodes_.resize(first + n);
    for (uint32_t i = 0; i < n; ++i) {
        Node& node = nodes_[first + i];
        node.p = points[ring[i]];
        node.point = ring[i];
        node.prev = first + (i == 0 ? n : i) - 1;
        node.next = i + 1 == n ? first : first + i + 1;
    }
    return first;
}

void CapTriangulator::bridgeHole(uint32_t outer, uint32_t hole) {
    const uint32_t a = findBridge(outer, hole);
    if (a == kNone) return;  // not inside after all: leave it out rather than tear the ring
    // a -> hole ... hole's last -> hole copy -> a copy -> a's old next.
    const auto a2 = uint32_t(nodes_.size());
    const uint32_t b2 = a2 + 1;
    const uint32_t an = nodes_[a].next, bp = nodes_[hole].prev;
    nodes_.push_back({nodes_[a].p, nodes_[a].point, b2, an, false});
    nodes_.push_back({nodes_[hole].p, nodes_[hole].point, bp, a2, false});
    nodes_[a].next = hole;
    nodes_[hole].prev = a;
    nodes_[an].prev = a2;
    nodes_[bp].next = b2;
}

// A vertex of the outer ring that the hole's rightmost vertex sees: the ray to +x meets the
// nearest edge; its right end is visible unless the triangle it spans holds other vertices, of
// which the one closest in angle to the ray is.
uint32_t CapTriangulator::findBridge(uint32_t outer, uint32_t hole) const {
    const glm::dvec2 h = nodes_[hole].p;
    double hitX = std::numeric_limits<double>::infinity();
    uint32_t m = kNone;
    uint32_t a = outer;
    do {
        const uint32_t b = nodes_[a].next;
        const glm::dvec2 pa = nodes_[a].p, pb = nodes_[b].p;
        // Only edges going up: leaving the inside of a counter-clockwise ring toward +x.
        if (pa.y <= h.y && h.y <= pb.y && pa.y < pb.y) {
            const double x = pa.x + (h.y - pa.y) / (pb.y - pa.y) * (pb.x - pa.x);
            if (x >= h.x && x < hitX) {
                hitX = x;
                if (h.y == pa.y)
                    m = a;
                else if (h.y == pb.y)
                    m = b;
                else
                    m = pa.x > pb.x ? a : b;
            }
        }
        a = b;
    } while (a != outer);
    if (m == kNone || hitX == h.x) return m;

    const glm::dvec2 hit{hitX, h.y}, mp = nodes_[m].p;
    double bestTan = std::numeric_limits<double>::infinity();
    a = outer;
    do {
        const glm::dvec2 p = nodes_[a].p;
        if (p.x > h.x && inTriangle(p, h, hit, mp) && locallyInside(a, h)) {
            const double tan = std::abs(p.y - h.y) / (p.x - h.x);
            if (tan < bestTan || (tan == bestTan && p.x < nodes_[m].p.x)) {
                bestTan = tan;
                m = a;
            }
        }
        a = nodes_[a].next;
    } while (a != outer);
    return m;
}

// Whether the direction from `node` toward `toward` starts inside the ring.
bool CapTriangulator::locallyInside(uint32_t node, const glm::dvec2& toward) const {
    const glm::dvec2 a = nodes_[node].p;
    const glm::dvec2 prev = nodes_[nodes_[node].prev].p, next = nodes_[nodes_[node].next].p;
    const bool fromNext = cross(a, next, toward) >= 0, toPrev = cross(a, toward, prev) >= 0;
    return cross(prev, a, next) >= 0 ? fromNext && toPrev : fromNext || toPrev;
}

void CapTriangulator::clipEars(uint32_t start, std::vector<uint32_t>& triangles) {
    reflex_.clear();
    uint32_t count = 0;
    uint32_t n = start;
    do {
        nodes_[n].reflex = turnsRight(n);
        if (nodes_[n].reflex) reflex_.push_back(n);
        ++count;
        n = nodes_[n].next;
    } while (n != start);
    bucketReflex();
    reflexLeft_ = uint32_t(reflex_.size());

    uint32_t* out = makeRoom(triangles, count - 2);  // one per corner clipped, and the last
    uint32_t ear = start;
    uint32_t misses = 0;
    while (count > 3) {
        if (misses >= count) {
            // No clean ear (a ring crossing itself): clip the most convex corner and go on.
            ear = mostConvex(ear);
        } else if (!isEar(ear)) {
            ear = nodes_[ear].next;
            ++misses;
            continue;
        }
        const Node& e = nodes_[ear];
        putTriangle(out, nodes_[e.prev].point, e.point, nodes_[e.next].point);
        const uint32_t prev = e.prev, next = e.next;
        unlink(ear);
        for (const uint32_t n : {prev, next})
            if (nodes_[n].reflex && !turnsRight(n)) {
                nodes_[n].reflex = false;
                --reflexLeft_;
            }
        // On past the next corner: clipping every other corner as it goes round keeps the
        // triangles small (a fan from one corner would span the section and every grid cell).
        ear = nodes_[next].next;
        --count;
        misses = 0;
    }
    const Node& e = nodes_[ear];
    putTriangle(out, nodes_[e.prev].point, e.point, nodes_[e.next].point);
}

// About one reflex vertex per cell.
void CapTriangulator::bucketReflex() {
    glm::dvec2 lo{0}, hi{0};
    if (!reflex_.empty()) lo = hi = nodes_[reflex_[0]].p;
    for (uint32_t r : reflex_) {
        lo = glm::min(lo, nodes_[r].p);
        hi = glm::max(hi, nodes_[r].p);
    }
    gridSide_ = std::max(1u, uint32_t(std::sqrt(double(reflex_.size()))));
    gridMin_ = lo;
    const glm::dvec2 extent = glm::max(hi - lo, glm::dvec2(1e-300));
    gridScale_ = double(gridSide_) / extent;
    const size_t cells = size_t(gridSide_) * gridSide_;
    cellCount_.assign(cells, 0);
    for (uint32_t r : reflex_) {
        const glm::uvec2 c = cellOf(nodes_[r].p);
        ++cellCount_[c.y * gridSide_ + c.x];
    }
    cellStart_.resize(cells);
    uint32_t at = 0;
    for (size_t c = 0; c < cells; ++c) {
        cellStart_[c] = at;
        at += cellCount_[c];
        cellCount_[c] = 0;
    }
    cellItems_.resize(reflex_.size());
    for (uint32_t r : reflex_) {
        const glm::uvec2 c = cellOf(nodes_[r].p);
        const size_t cell = c.y * gridSide_ + c.x;
        cellItems_[cellStart_[cell] + cellCount_[cell]++] = r;
    }
}

// Clamped to the grid, and monotonic in p: a point inside a box falls in the cells of the box.
glm::uvec2 CapTriangulator::cellOf(const glm::dvec2& p) const {
    const glm::dvec2 c = (p - gridMin_) * gridScale_;
    const double last = double(gridSide_ - 1);
    auto axis = [last](double v) { return v >= 1 ? uint32_t(std::min(v, last)) : 0u; };
    return {axis(c.x), axis(c.y)};
}

// A convex corner whose triangle holds no reflex vertex. Vertices that share a corner's position
// (bridge copies, merged points) do not count as inside.
bool CapTriangulator::isEar(uint32_t node) {
    const Node& e = nodes_[node];
    const glm::dvec2 a = nodes_[e.prev].p, b = e.p, c = nodes_[e.next].p;
    // With no reflex corner left (a convex ring stays convex as it is clipped) none lies inside.
    return turnsLeft(a, b, c) && (reflexLeft_ == 0 || noReflexInside(node, a, b, c));
}

bool CapTriangulator::noReflexInside(uint32_t node, const glm::dvec2& a, const glm::dvec2& b,
                                     const glm::dvec2& c) {
    const Node& e = nodes_[node];
    const glm::uvec2 from = cellOf(glm::min(a, glm::min(b, c)));
    const glm::uvec2 to = cellOf(glm::max(a, glm::max(b, c)));
    for (uint32_t y = from.y; y <= to.y; ++y)
        for (uint32_t x = from.x; x <= to.x; ++x) {
            const size_t cell = y * gridSide_ + x;
            uint32_t* items = cellItems_.data() + cellStart_[cell];
            uint32_t& count = cellCount_[cell];
            for (uint32_t i = 0; i < count;) {
                const uint32_t r = items[i];
                const Node& rn = nodes_[r];
                // Once convex, out of its cell for good.
                if (!rn.reflex) {
                    items[i] = items[--count];
                    continue;
                }
                ++i;
                if (r == e.prev || r == node || r == e.next) continue;
                if (rn.p == a || rn.p == b || rn.p == c) continue;
                if (inTriangle(rn.p, a, b, c)) return false;
            }
        }
    return true;
}

bool CapTriangulator::turnsRight(uint32_t node) const {
    const Node& n = nodes_[node];
    return reflex(nodes_[n.prev].p, n.p, nodes_[n.next].p);
}

uint32_t CapTriangulator::mostConvex(uint32_t start) const {
    uint32_t best = start;
    double bestCross = -std::numeric_limits<double>::infinity();
    uint32_t n = start;
    do {
        const double c = cross(nodes_[nodes_[n].prev].p, nodes_[n].p, nodes_[nodes_[n].next].p);
        if (c > bestCross) {
            bestCross = c;
            best = n;
        }
        n = nodes_[n].next;
    } while (n != start);
    return best;
}

void CapTriangulator::unlink(uint32_t node) {
    Node& e = nodes_[node];
    nodes_[e.prev].next = e.next;
    nodes_[e.next].prev = e.prev;
    e.prev = e.next = kNone;
    reflexLeft_ -= e.reflex;
    e.reflex = false;
}

}  // namespace bw
