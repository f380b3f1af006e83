#include "engine/slice/internal/cut_loops.h"

#include <limits>

#include "engine/slice/internal/float4.h"

namespace bw {

namespace {
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
}

void CutLoops::trace(size_t pointCount, std::span<const CutSegment> segments) {
    merged_ = false;
    if (!traceCycles(pointCount, segments)) traceChains(pointCount, segments);
}

// The usual cut: every point has one segment out and one in, so the segments form closed rings
// that a successor array walks directly. Gives up (false) on anything else.
bool CutLoops::traceCycles(size_t pointCount, std::span<const CutSegment> segments) {
    next_.assign(pointCount, kNone);
    uint32_t* const next = next_.data();
    // A point with two segments out keeps one: the walk then falls short of the segment count.
    for (const CutSegment& s : segments) next[s.from] = s.to;
    points_.resize(segments.size());
    ringStart_.assign(1, 0);
    uint32_t* out = points_.data();
    uint32_t* const end = out + points_.size();
    for (uint32_t start = 0; out != end && start < pointCount; ++start) {
        if (next[start] == kNone) continue;
        uint32_t at = start;
        do {
            *out++ = at;
            const uint32_t to = next[at];
            next[at] = kNone;
            at = to;
        } while (next[at] != kNone);
        // Stopped short of the start: a point with no way on (an open chain, or one reached
        // twice) needs the general walk.
        if (at != start) return false;
        ringStart_.push_back(uint32_t(out - points_.data()));
    }
    return out == end;  // every segment used
}

// Any segments: a ring that passes a point twice is split there, and open chains are closed on
// themselves.
void CutLoops::traceChains(size_t pointCount, std::span<const CutSegment> segments) {
    points_.clear();
    ringStart_.assign(1, 0);

    // Outgoing segments of each point, grouped by point.
    outStart_.assign(pointCount + 1, 0);
    for (const CutSegment& s : segments) ++outStart_[s.from + 1];
    for (size_t p = 0; p < pointCount; ++p) outStart_[p + 1] += outStart_[p];
    outCursor_.assign(outStart_.begin(), outStart_.end() - 1);
    outTo_.resize(segments.size());
    for (const CutSegment& s : segments) outTo_[outCursor_[s.from]++] = s.to;
    outCursor_.assign(outStart_.begin(), outStart_.end() - 1);

    pathIndex_.assign(pointCount, kNone);
    for (uint32_t start = 0; start < pointCount; ++start) {
        if (outCursor_[start] == outStart_[start + 1]) continue;
        path_.assign(1, start);
        pathIndex_[start] = 0;
        for (;;) {
            const uint32_t at = path_.back();
            if (outCursor_[at] == outStart_[at + 1]) {
                if (path_.size() > 1) addRing(path_);
                break;
            }
            const uint32_t to = outTo_[outCursor_[at]++];
            if (pathIndex_[to] == kNone) {
                pathIndex_[to] = uint32_t(path_.size());
                path_.push_back(to);
                continue;
            }
            // Back at a point of the path: what lies after it is a closed ring.
            const uint32_t from = pathIndex_[to];
            addRing(std::span(path_).subspan(from));
            for (size_t i = from + 1; i < path_.size(); ++i) pathIndex_[path_[i]] = kNone;
            path_.resize(from + 1);
        }
        for (uint32_t p : path_) pathIndex_[p] = kNone;
    }
}

void CutLoops::addRing(std::span<const uint32_t> ring) {
    points_.insert(points_.end(), ring.begin(), ring.end());
    ringStart_.push_back(uint32_t(points_.size()));
}

void CutLoops::mergeRuns(std::span<const glm::dvec2> points, std::span<const uint8_t> pinned,
                         double tolerance) {
    const double tol2 = tolerance * tolerance;
    auto close = [&](uint32_t a, uint32_t b) {
        const glm::dvec2 d = points[a] - points[b];
        return glm::dot(d, d) < tol2;
    };
    if (!needsMerging(points, tol2)) return;
    representative_.resize(points.size());
    for (uint32_t p = 0; p < points.size(); ++p) representative_[p] = p;
    mergedPoints_.clear();
    mergedStart_.assign(1, 0);
    merged_ = false;
    for (size_t r = 0; r < ringCount(); ++r) {
        const std::span<const uint32_t> ring = this->ring(r);
        const size_t n = ring.size();
        // Start where a gap opens, so that no run wraps around the start.
        size_t first = 0;
        while (first < n && close(ring[first == 0 ? n - 1 : first - 1], ring[first])) ++first;
        if (first == n) {  // the whole ring within the tolerance: a single point
            for (uint32_t p : ring) representative_[p] = ring[0];
            merged_ = true;
            continue;
        }
        auto at = [&](size_t k) { return ring[k + first < n ? k + first : k + first - n]; };
        const size_t ringBegin = mergedPoints_.size();
        for (size_t i = 0; i < n;) {
            const uint32_t lead = at(i);
            size_t end = i + 1;
            uint32_t keep = lead;
            while (end < n && close(lead, at(end))) {
                const uint32_t p = at(end);
                if (pinned[p] && !pinned[keep]) keep = p;
                ++end;
            }
            for (size_t k = i; k < end; ++k) representative_[at(k)] = keep;
            merged_ |= end > i + 1;
            mergedPoints_.push_back(keep);
            i = end;
        }
        if (mergedPoints_.size() - ringBegin < 3)
            mergedPoints_.resize(ringBegin);
        else
            mergedStart_.push_back(uint32_t(mergedPoints_.size()));
    }
    points_.swap(mergedPoints_);
    ringStart_.swap(mergedStart_);
}

// Usually no two neighbours are that close and every ring has three points: nothing to rewrite.
BW_WIDE_PASS bool CutLoops::needsMerging(std::span<const glm::dvec2> points, double tol2) const {
    for (size_t r = 0; r < ringCount(); ++r) {
        const std::span<const uint32_t> ring = this->ring(r);
        if (ring.size() < 3) return true;
        glm::dvec2 prev = points[ring.back()];
        // Two at a time: one at a time, each point was copied from register to register.
#pragma GCC unroll 2
        for (uint32_t p : ring) {
            const glm::dvec2 d = points[p] - prev;
            if (glm::dot(d, d) < tol2) return true;
            prev = points[p];
        }
    }
    return false;
}

}  // namespace bw
