#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace bw {

// One edge of the cross-section, from one cut point to the next, in the direction the cap below
// the plane runs around its border.
struct CutSegment {
    uint32_t from;
    uint32_t to;
};

// The closed rings of cut points where a cut crosses the mesh.
class CutLoops {
public:
    // Chains the segments into rings. A ring that passes a point twice is split there into two;
    // a chain that does not close (a mesh with holes) is closed on itself.
    void trace(size_t pointCount, std::span<const CutSegment> segments);

    // Folds each run of consecutive points closer than `tolerance` into one point of the run
    // (a pinned one when the run has one) and drops rings left with fewer than three points.
    // representative(p) names the point that stands for p afterwards.
    void mergeRuns(std::span<const glm::dvec2> points, std::span<const uint8_t> pinned,
                   double tolerance);

    size_t ringCount() const { return ringStart_.empty() ? 0 : ringStart_.size() - 1; }
    std::span<const uint32_t> ring(size_t i) const {
        return {points_.data() + ringStart_[i], ringStart_[i + 1] - ringStart_[i]};
    }
    uint32_t representative(uint32_t point) const {
        return merged_ ? representative_[point] : point;
    }
    // Whether mergeRuns folded any point into another.
    bool merged() const { return merged_; }

private:
    [[nodiscard]] bool traceCycles(size_t pointCount, std::span<const CutSegment> segments);
    void traceChains(size_t pointCount, std::span<const CutSegment> segments);
    void addRing(std::span<const uint32_t> ring);
    bool needsMerging(std::span<const glm::dvec2> points, double tol2) const;

    std::vector<uint32_t> points_;  // ring after ring
    std::vector<uint32_t> ringStart_;
    std::vector<uint32_t> representative_;
    bool merged_ = false;
    // Scratch.
    std::vector<uint32_t> next_, outStart_, outCursor_, outTo_, pathIndex_, path_;
    std::vector<uint32_t> mergedPoints_, mergedStart_;
};

}  // namespace bw
