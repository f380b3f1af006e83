#include "game/slicing/cut_impact.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/time/real_time_wait.h"
#include "engine/time/time.h"
#include "game/ui/screen_grade.h"

namespace bw {

namespace {

// The push is given in game time, so it is scaled up by the slow motion it runs in, and taken back
// once the parting is seen, so the halves do not carry it into normal speed.
Sequence part(Ref<Rigidbody> half, glm::vec3 push) {
    half->addForce(push, ForceMode::VelocityChange);
    co_await timeScaleIndependentWait(engine().time(), CutImpact::kPartingSeconds);
    if (half) half->addForce(-push, ForceMode::VelocityChange);
}

void startParting(SceneObject* half, const glm::vec3& push) {
    if (!half) return;
    if (auto* body = half->getComponent<Rigidbody>()) body->startSequence(part(body, push));
}

}  // namespace

void CutImpact::land(const SliceHalves& halves, const Plane& plane) {
    Time& time = engine().time();
    const float scale = time.timeScale();
    // Only the slowed fight stops for a cut: a stop at full speed reads as a stutter.
    if (scale <= 0 || scale >= 1) return;
    time.hitStop(kHitStopSeconds, kHitStopFactor);
    if (ScreenGrade::instance) ScreenGrade::instance->flash();
    const glm::vec3 push = plane.normal * (kPartingSpeed / scale);
    startParting(halves.above.get(), push);
    startParting(halves.below.get(), -push);
}

}  // namespace bw
