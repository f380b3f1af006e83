#include "engine/slice/hull_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/slice/internal/float4.h"

namespace bw {

namespace {

// Four directions to a register, so each point meets them all in a few vector steps; padding
// lanes (zero) past the count are never read.
struct Directions {
    size_t count = 0;
    std::vector<Float4> x, y, z;
};

// A Fibonacci spiral: even coverage for any count. Neighbours share a register, so that a chunk of
// points far behind one of them is far behind all four and skips the register. Made once per
// count and thread.
const Directions& directionsFor(size_t count) {
    thread_local Directions cached;
    if (cached.count == count) return cached;
    const double golden = 3.14159265358979 * (3 - std::sqrt(5.0));
    std::vector<glm::dvec3> spiral(count);
    for (size_t k = 0; k < count; ++k) {
        const double z = 1 - 2 * (double(k) + 0.5) / double(count);
        const double r = std::sqrt(1 - z * z);
        spiral[k] = {r * std::cos(golden * double(k)), r * std::sin(golden * double(k)), z};
    }
    std::vector<glm::dvec3> grouped;
    std::vector<bool> taken(count, false);
    for (size_t k = 0; k < count; ++k) {
        if (taken[k]) continue;
        taken[k] = true;
        grouped.push_back(spiral[k]);
        for (int more = 0; more < 3; ++more) {
            size_t nearest = count;
            for (size_t j = k + 1; j < count; ++j)
                if (!taken[j] && (nearest == count || glm::dot(spiral[k], spiral[j]) >
                                                          glm::dot(spiral[k], spiral[nearest])))
                    nearest = j;
            if (nearest == count) break;
            taken[nearest] = true;
            grouped.push_back(spiral[nearest]);
        }
    }
    const size_t blocks = (count + 3) / 4;
    cached.x.assign(blocks, Float4{});
    cached.y.assign(blocks, Float4{});
    cached.z.assign(blocks, Float4{});
    for (size_t k = 0; k < count; ++k) {
        cached.x[k / 4][k % 4] = float(grouped[k].x);
        cached.y[k / 4][k % 4] = float(grouped[k].y);
        cached.z[k / 4][k % 4] = float(grouped[k].z);
    }
    cached.count = count;
    return cached;
}

}  // namespace

std::vector<glm::vec3> hullPoints(std::span<const glm::vec3> points, size_t maxPoints) {
    std::vector<glm::vec3> out;
    if (points.empty() || maxPoints == 0) return out;
    // Measured from the centre, so the choice does not depend on where the mesh sits.
    glm::dvec3 centre(0);
    for (const glm::vec3& p : points) centre += glm::dvec3(p);
    centre /= double(points.size());
    const auto c = glm::vec3(centre);

    const Directions& directions = directionsFor(maxPoints);
    const std::vector<Float4>&dx = directions.x, &dy = directions.y, &dz = directions.z;
    const size_t blocks = dx.size();
    std::vector<Float4> reach(blocks, Float4{} - INFINITY);
    std::vector<Int4> best(blocks, Int4{});
    std::vector<size_t> active(blocks);
    // One point against the listed direction blocks: their maxima are independent chains.
    auto meet = [&](size_t i, const glm::vec3& p, size_t activeCount) {
        const Float4 x = Float4{} + p.x, y = Float4{} + p.y, z = Float4{} + p.z;
        const Int4 index = Int4{} + int32_t(i);
        for (size_t a = 0; a < activeCount; ++a) {
            const size_t b = active[a];
            const Float4 d = x * dx[b] + y * dy[b] + z * dz[b];
            const Int4 further = d > reach[b];
            reach[b] = further ? d : reach[b];
            best[b] = further ? index : best[b];
        }
    };
    // A sparse first pass raises every reach near its end, so that in the full pass below a chunk
    // of neighbouring points whose box cannot pass a direction's reach skips that direction.
    constexpr size_t kSeedStride = 8, kChunk = 32;
    for (size_t b = 0; b < blocks; ++b) active[b] = b;
    for (size_t i = 0; i < points.size(); i += kSeedStride) meet(i, points[i] - c, blocks);
    glm::vec3 chunk[kChunk];
    for (size_t first = 0; first < points.size(); first += kChunk) {
        const size_t count = std::min(kChunk, points.size() - first);
        glm::vec3 lo = points[first] - c, hi = lo;
        for (size_t i = 0; i < count; ++i) {
            chunk[i] = points[first + i] - c;
            lo = glm::min(lo, chunk[i]);
            hi = glm::max(hi, chunk[i]);
        }
        // The box's corner that leads along each direction bounds every point's reach: products
        // and sums round monotonically. The slack covers any other rounding of the same sums.
        const glm::vec3 far = glm::max(glm::abs(lo), glm::abs(hi));
        const float slack = 1e-5f * (far.x + far.y + far.z);
        size_t activeCount = 0;
        for (size_t b = 0; b < blocks; ++b) {
            const Float4 bound = (dx[b] > 0 ? Float4{} + hi.x : Float4{} + lo.x) * dx[b] +
                                 (dy[b] > 0 ? Float4{} + hi.y : Float4{} + lo.y) * dy[b] +
                                 (dz[b] > 0 ? Float4{} + hi.z : Float4{} + lo.z) * dz[b];
            if (anyLane(bound + slack >= reach[b])) active[activeCount++] = b;
        }
        if (activeCount == 0) continue;
        for (size_t i = 0; i < count; ++i) meet(first + i, chunk[i], activeCount);
    }
    // Equal reaches may name different copies of one position (a seam): each position once.
    for (size_t k = 0; k < maxPoints; ++k) out.push_back(points[size_t(best[k / 4][k % 4])]);
    auto before = [](const glm::vec3& a, const glm::vec3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    };
    std::sort(out.begin(), out.end(), before);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace bw
