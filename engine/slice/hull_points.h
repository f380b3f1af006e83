#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace bw {

// At most `maxPoints` corners of the convex hull of `points`: the farthest point along each of
// `maxPoints` directions spread evenly over the sphere, repeats dropped. Keeps a collider hull
// small however fine the mesh it stands for.
std::vector<glm::vec3> hullPoints(std::span<const glm::vec3> points, size_t maxPoints);

}  // namespace bw
