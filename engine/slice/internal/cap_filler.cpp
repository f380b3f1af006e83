/*
 * Turns the closed rings of one cut into cap triangles, appended to the caller's list. A lone ring
 * goes straight to the triangulator, which drops it if it runs clockwise. Otherwise fill()
 * measures every ring's signed area and bounds first, since encloses() reads them, then gives each
 * clockwise ring at most one owner, and last triangulates each outer ring with the holes it owns.
 * The member arrays are scratch space, reset on each such call.
 */
#include "engine/slice/internal/cap_filler.h"

#include <limits>

#include "engine/slice/internal/cut_loops.h"

namespace bw {

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// Even-odd test of a point against a ring.
bool insideRing(std::span<const glm::dvec2> points, std::span<const uint32_t> ring,
                const glm::dvec2& p) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const glm::dvec2 a = points[ring[i]], b = points[ring[j]];
        // An edge counts only when its ends lie on different sides of p.y, so the division is
        // never by zero and a shared vertex is not counted twice. For p (1, 1), the edge (4, 0) to
        // (4, 2) crosses at x = 4, right of p, and flips the result.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

}  // namespace

void CapFiller::fill(std::span<const glm::dvec2> points, const CutLoops& loops,
                     const PartOf& partOf, std::vector<uint32_t>& triangles) {
    const size_t count = loops.ringCount();
    if (count == 1) {  // the usual cut: nothing to nest
        triangulator_.triangulateIfCounterClockwise(points, loops.ring(0), triangles);
        return;
    }
    rings_.assign(count, {});
    outers_.clear();
    for (size_t r = 0; r < count; ++r) {
        const std::span<const uint32_t> ring = loops.ring(r);
        RingInfo& info = rings_[r];
        info.min = info.max = points[ring[0]];
        info.area = 0.5 * ringTwiceArea(points, ring, [&](const glm::dvec2& p) {
                        info.min = glm::min(info.min, p);
                        info.max = glm::max(info.max, p);
                    });
        // Zero area counts as outer, matching the test that skips non-holes below.
        if (info.area >= 0) outers_.push_back(uint32_t(r));
    }

    holeOwner_.assign(count, kNone);
    for (size_t h = 0; h < count; ++h) {
        if (rings_[h].area >= 0) continue;
        candidates_.clear();
        for (uint32_t o : outers_)
            if (encloses(points, loops, o, h)) candidates_.push_back(o);
        if (candidates_.size() > 1) {
            // Overlapping parts: only the hole's own part may own it.
            const uint32_t part = partOf(loops.ring(h)[0]);
            std::erase_if(candidates_,
                          [&](uint32_t o) { return partOf(loops.ring(o)[0]) != part; });
        }
        double smallest = std::numeric_limits<double>::infinity();
        // Of candidates with areas 9 and 4, the 4 wins; equal areas keep the earlier ring. With no
        // candidate the owner stays kNone and the hole is not punched.
        for (uint32_t o : candidates_)
            if (rings_[o].area < smallest) {
                smallest = rings_[o].area;
                holeOwner_[h] = o;
            }
    }

    for (uint32_t o : outers_) {
        holeSpans_.clear();
        for (size_t h = 0; h < count; ++h)
            if (holeOwner_[h] == o) holeSpans_.push_back(loops.ring(h));
        triangulator_.triangulate(points, loops.ring(o), holeSpans_, triangles);
    }
}

bool CapFiller::encloses(std::span<const glm::dvec2> points, const CutLoops& loops, size_t outer,
                         size_t hole) const {
    const RingInfo& o = rings_[outer];
    const RingInfo& h = rings_[hole];
    if (h.min.x < o.min.x || h.min.y < o.min.y || h.max.x > o.max.x || h.max.y > o.max.y)
        return false;
    // One point of the hole stands for all of it, which holds as long as the rings do not cross.
    return insideRing(points, loops.ring(outer), points[loops.ring(hole)[0]]);
}

}  // namespace bw
