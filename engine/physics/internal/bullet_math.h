#pragma once

#include <LinearMath/btTransform.h>

#include "engine/scene/math.h"
#include "engine/scene/transform.h"

namespace bw::physics_internal {

inline btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Where a transform is in the world, without its scale (shapes carry the scale themselves).
inline btTransform poseOf(const Transform& t) {
    return btTransform(toBullet(t.rotation()), toBullet(t.position()));
}

}  // namespace bw::physics_internal
