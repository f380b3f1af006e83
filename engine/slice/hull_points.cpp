#include "engine/slice/hull_points.h"

#include <algorithm>
#include <cmath>

namespace bw {

std::vector<glm::vec3> hullPoints(std::span<const glm::vec3> points, size_t maxPoints) {
    std::vector<glm::vec3> out;
    if (points.empty() || maxPoints == 0) return out;
    // Measured from the centre, so the choice does not depend on where the mesh sits.
    glm::dvec3 centre(0);
    for (const glm::vec3& p : points) centre += glm::dvec3(p);
    centre /= double(points.size());
    const auto c = glm::vec3(centre);

    // A Fibonacci spiral: even coverage for any count.
    const double golden = 3.14159265358979 * (3 - std::sqrt(5.0));
    std::vector<size_t> chosen;
    for (size_t k = 0; k < maxPoints; ++k) {
        const double z = 1 - 2 * (double(k) + 0.5) / double(maxPoints);
        const double r = std::sqrt(1 - z * z);
        const glm::vec3 dir(float(r * std::cos(golden * double(k))),
                            float(r * std::sin(golden * double(k))), float(z));
        size_t best = 0;
        float reach = -INFINITY;
        for (size_t i = 0; i < points.size(); ++i) {
            const float d = glm::dot(points[i] - c, dir);
            if (d > reach) {
                reach = d;
                best = i;
            }
        }
        chosen.push_back(best);
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (size_t i : chosen) out.push_back(points[i]);
    return out;
}

}  // namespace bw
