#include "engine/slice/hull_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/slice/float4.h"

namespace bw {

std::vector<glm::vec3> hullPoints(std::span<const glm::vec3> points, size_t maxPoints) {
    std::vector<glm::vec3> out;
    if (points.empty() || maxPoints == 0) return out;
    // Measured from the centre, so the choice does not depend on where the mesh sits.
    glm::dvec3 centre(0);
    for (const glm::vec3& p : points) centre += glm::dvec3(p);
    centre /= double(points.size());
    const auto c = glm::vec3(centre);

    // A Fibonacci spiral: even coverage for any count. Four directions to a register, so each
    // point meets them all in a few vector steps; padding directions (zero) are never read.
    const double golden = 3.14159265358979 * (3 - std::sqrt(5.0));
    const size_t blocks = (maxPoints + 3) / 4;
    std::vector<Float4> dx(blocks, Float4{}), dy(blocks, Float4{}), dz(blocks, Float4{});
    for (size_t k = 0; k < maxPoints; ++k) {
        const double z = 1 - 2 * (double(k) + 0.5) / double(maxPoints);
        const double r = std::sqrt(1 - z * z);
        dx[k / 4][k % 4] = float(r * std::cos(golden * double(k)));
        dy[k / 4][k % 4] = float(r * std::sin(golden * double(k)));
        dz[k / 4][k % 4] = float(z);
    }
    std::vector<Float4> reach(blocks, Float4{} - INFINITY);
    std::vector<Int4> best(blocks, Int4{});
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = points[i] - c;
        const Float4 x = Float4{} + p.x, y = Float4{} + p.y, z = Float4{} + p.z;
        const Int4 index = Int4{} + int32_t(i);
        for (size_t b = 0; b < blocks; ++b) {
            const Float4 d = x * dx[b] + y * dy[b] + z * dz[b];
            const Int4 further = d > reach[b];
            reach[b] = further ? d : reach[b];
            best[b] = further ? index : best[b];
        }
    }
    std::vector<uint32_t> chosen(maxPoints);
    for (size_t k = 0; k < maxPoints; ++k) chosen[k] = uint32_t(best[k / 4][k % 4]);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (uint32_t i : chosen) out.push_back(points[i]);
    return out;
}

}  // namespace bw
