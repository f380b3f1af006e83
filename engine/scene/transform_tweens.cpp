/*
 * Builds tweens from a getter, a setter and a goal for one property of a transform, and targets
 * each at that transform. Values pass through the transform's own methods, so a world-space tween
 * is solved against the parent's current pose at each write. The lambdas hold the transform by
 * reference.
 */
#include "engine/scene/transform_tweens.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/time/tween_manager.h"

namespace bw {

namespace {

Tween targeted(Tween tween, Transform& t) {
    // The lambdas keep no object alive, so the life handle ties the tween to the object that owns
    // the transform.
    return tween.setTarget(&t, t.object().life());
}

}  // namespace

Tween tweenMove(Transform& t, const glm::vec3& to, float duration) {
    return targeted(engine().tweens().to([&t] { return t.position(); },
                                         [&t](glm::vec3 p) { t.setPosition(p); }, to, duration),
                    t);
}

Tween tweenLocalMove(Transform& t, const glm::vec3& to, float duration) {
    // Written in the parent's space, so the object still travels along when its parent moves.
    return targeted(
        engine().tweens().to([&t] { return t.localPosition(); },
                             [&t](glm::vec3 p) { t.setLocalPosition(p); }, to, duration),
        t);
}

Tween tweenRotate(Transform& t, const glm::vec3& eulerTo, float duration, RotateMode mode) {
    // Euler blends the three angles as numbers, so 0 to 720 passes 360 on the way; as a quaternion
    // that goal is the starting orientation again and nothing turns.
    if (mode == RotateMode::Euler)
        return targeted(
            engine().tweens().to([&t] { return t.eulerAngles(); },
                                 [&t](glm::vec3 e) { t.setEulerAngles(e); }, eulerTo, duration),
            t);
    return targeted(
        engine().tweens().to([&t] { return t.rotation(); }, [&t](glm::quat q) { t.setRotation(q); },
                             quatFromEuler(eulerTo), duration),
        t);
}

Tween tweenLocalRotate(Transform& t, const glm::vec3& eulerTo, float duration, RotateMode mode) {
    if (mode == RotateMode::Euler)
        return targeted(engine().tweens().to([&t] { return t.localEulerAngles(); },
                                             [&t](glm::vec3 e) { t.setLocalEulerAngles(e); },
                                             eulerTo, duration),
                        t);
    return targeted(engine().tweens().to([&t] { return t.localRotation(); },
                                         [&t](glm::quat q) { t.setLocalRotation(q); },
                                         quatFromEuler(eulerTo), duration),
                    t);
}

Tween tweenLookAt(Transform& t, const glm::vec3& point, float duration) {
    // Taken once, when the tween is made: later moves of the object do not change the goal.
    const glm::vec3 dir = point - t.position();
    return targeted(
        engine().tweens().to([&t] { return t.rotation(); }, [&t](glm::quat q) { t.setRotation(q); },
                             lookRotation(dir), duration),
        t);
}

Tween tweenScale(Transform& t, const glm::vec3& to, float duration) {
    return targeted(engine().tweens().to([&t] { return t.localScale(); },
                                         [&t](glm::vec3 s) { t.setLocalScale(s); }, to, duration),
                    t);
}

}  // namespace bw
