#pragma once

#include "engine/scene/math.h"
#include "engine/time/tween.h"

namespace bw {

class Transform;

// How a rotation tween travels: the shortest way, or through the Euler angles as written (so a
// turn of 720 degrees spins twice).
enum class RotateMode { Shortest, Euler };

// Tweens of a transform on the engine's tween manager. Each is targeted at the transform, so
// `tweens().killTarget(&transform)` ends them, and each stops quietly when its object is removed.
Tween tweenMove(Transform& t, const glm::vec3& to, float duration);
Tween tweenLocalMove(Transform& t, const glm::vec3& to, float duration);
Tween tweenRotate(Transform& t, const glm::vec3& eulerTo, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween tweenLocalRotate(Transform& t, const glm::vec3& eulerTo, float duration,
                       RotateMode mode = RotateMode::Shortest);
Tween tweenLookAt(Transform& t, const glm::vec3& point, float duration);
Tween tweenScale(Transform& t, const glm::vec3& to, float duration);
inline Tween tweenScale(Transform& t, float to, float duration) {
    return tweenScale(t, glm::vec3(to), duration);
}

}  // namespace bw
