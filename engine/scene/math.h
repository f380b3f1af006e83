#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bw {

// World axes: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};
inline constexpr glm::vec3 kForward{0, 0, 1};

glm::quat quatFromEuler(const glm::vec3& degrees);
// Angles in [0, 360).
glm::vec3 eulerFromQuat(const glm::quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);

// `from` moved straight towards `to` by at most `maxStep` (never past it) [maxStep >= 0].
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep);
// `from` turned towards `to` by at most `maxDegrees` (never past it) [maxDegrees >= 0].
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// Neither NaN nor infinite, in every component: what BW_ASSERT asks of numbers given to the engine.
inline bool isFinite(float v) {
    return std::isfinite(v);
}
template <glm::length_t N>
bool isFinite(const glm::vec<N, float, glm::defaultp>& v) {
    for (glm::length_t i = 0; i < N; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}
inline bool isFinite(const glm::quat& q) {
    return isFinite(glm::vec4(q.x, q.y, q.z, q.w));
}
// Masses, speeds, distances.
inline bool isFiniteAndNotNegative(float v) {
    return std::isfinite(v) && v >= 0;
}

}  // namespace bw
