#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace bw {

// Triangulates a polygon with holes in the cut plane by ear clipping, after bridging each hole
// into the outer ring. Rings name points by id; collinear and repeated points are kept, so every
// ring edge ends up on exactly one triangle and the cap closes the cut without gaps.
class CapTriangulator {
public:
    CapTriangulator();
    ~CapTriangulator();

    // `outer` runs counter-clockwise, each hole clockwise inside it. Appends counter-clockwise
    // triangles (three point ids each).
    void triangulate(std::span<const glm::dvec2> points, std::span<const uint32_t> outer,
                     std::span<const std::span<const uint32_t>> holes,
                     std::vector<uint32_t>& triangles);
    // A ring with no holes, filled only when it runs counter-clockwise (by the sign of its
    // ringTwiceArea); a clockwise one is a hole with nothing around it.
    void triangulateIfCounterClockwise(std::span<const glm::dvec2> points,
                                       std::span<const uint32_t> ring,
                                       std::vector<uint32_t>& triangles);

private:
    struct Node;
    bool clipConvex(std::span<const glm::dvec2> points, std::span<const uint32_t> ring,
                    bool skipClockwise, std::vector<uint32_t>& triangles);
    void clipWithHoles(std::span<const glm::dvec2> points, std::span<const uint32_t> outer,
                       std::span<const std::span<const uint32_t>> holes,
                       std::vector<uint32_t>& triangles);
    uint32_t addRing(std::span<const glm::dvec2> points, std::span<const uint32_t> ring);
    void bridgeHole(uint32_t outer, uint32_t hole);
    uint32_t findBridge(uint32_t outer, uint32_t hole) const;
    bool locallyInside(uint32_t node, const glm::dvec2& toward) const;
    void clipEars(uint32_t start, std::vector<uint32_t>& triangles);
    void bucketReflex();
    glm::uvec2 cellOf(const glm::dvec2& p) const;
    bool isEar(uint32_t node);
    bool noReflexInside(uint32_t node, const glm::dvec2& a, const glm::dvec2& b,
                        const glm::dvec2& c);
    bool turnsRight(uint32_t node) const;
    uint32_t mostConvex(uint32_t start) const;
    void unlink(uint32_t node);

    std::vector<Node> nodes_;
    std::vector<uint32_t> reflex_;
    uint32_t reflexLeft_ = 0;  // of reflex_, the corners still reflex
    // The reflex vertices bucketed on a grid over their bounds: an ear test looks only at the
    // cells under its triangle, so long rings with many reflex corners stay near linear.
    std::vector<uint32_t> cellStart_, cellCount_, cellItems_;
    glm::dvec2 gridMin_{0}, gridScale_{0};
    uint32_t gridSide_ = 0;
    std::vector<std::pair<double, uint32_t>> holeOrder_;
    std::vector<uint32_t> left_;     // the corners of a convex ring still to clip
    std::vector<uint32_t> clipped_;  // and its triangles so far
};

// Twice the signed area of a ring, positive when it runs counter-clockwise, showing each point to
// `visit` on the way.
template <class Visit>
double ringTwiceArea(std::span<const glm::dvec2> points, std::span<const uint32_t> ring,
                     Visit visit) {
    double area = 0;
    glm::dvec2 a = points[ring.back()];
    for (uint32_t p : ring) {
        const glm::dvec2 b = points[p];
        area += a.x * b.y - a.y * b.x;
        visit(b);
        a = b;
    }
    return area;
}

}  // namespace bw
