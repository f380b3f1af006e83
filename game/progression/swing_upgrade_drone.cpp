/*
 * Plays one scripted fly-by beside the ninja as a coroutine begun in start. The drone is parented
 * to the ninja, so its slide is measured on the ninja's local x axis and keeps pace with a moving
 * ninja. It slides in, lets its first child fall, pauses briefly, slides away and removes its own
 * object.
 */
#include "game/progression/swing_upgrade_drone.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/unpaused_wait.h"
#include "game/player/route_walker.h"

namespace bw {

namespace {

constexpr glm::vec3 kSwingRotation{-80, -90, 90};  // degrees
// Positions along the ninja's x axis (metres) and speeds along it (metres per second).
constexpr float kDropAtX = -1;
constexpr float kArriveSpeed = 10;
constexpr float kLeaveAtX = -13;
constexpr float kLeaveSpeed = 17;
constexpr float kDropPause = 0.2f;  // real seconds

}  // namespace

void SwingUpgradeDrone::awake() {
    if (auto* ninja = object().world().findComponent<RouteWalker>()) ninjaObject = &ninja->object();
}

void SwingUpgradeDrone::start() {
    startSequence(fly());
}

Sequence SwingUpgradeDrone::fly() {
    Transform& self = transform();
    Ref<SceneObject> carried =
        self.childCount() > 0 ? &self.child(0)->object() : static_cast<SceneObject*>(nullptr);
    Rigidbody* body = carried ? carried->getComponent<Rigidbody>() : nullptr;
    if (body) body->isKinematic = true;
    if (ninjaObject) {
        const Transform& ninja = ninjaObject->transform();
        // The start point lies 8 metres to the ninja's right, so with an unscaled ninja local x
        // begins near 8 and takes about 0.9 seconds to reach -1 at speed 10.
        self.setPosition(ninja.position() + 5.0f * ninja.forward() + 8.0f * ninja.right() +
                         glm::vec3(0, 4, 0));
        self.setParent(&ninjaObject->transform(), true);
    }
    self.setLocalEulerAngles(kSwingRotation);
    auto slideX = [&self](float speed) {
        glm::vec3 p = self.localPosition();
        p.x -= speed * engine().time().deltaTime();
        self.setLocalPosition(p);
    };
    while (self.localPosition().x > kDropAtX) {
        slideX(kArriveSpeed);
        co_await nextFrame();
    }
    if (carried) {
        // Frames have passed since the first lookup, so the body is fetched again through the Ref
        // instead of reusing the raw pointer.
        if (auto* dropped = carried->getComponent<Rigidbody>()) dropped->isKinematic = false;
        carried->transform().setParent(nullptr, true);
    }
    co_await waitUnpausedRealSeconds(kDropPause);
    while (self.localPosition().x > kLeaveAtX) {
        slideX(kLeaveSpeed);
        co_await nextFrame();
    }
    object().world().remove(&object());
}

BW_REFLECT(SwingUpgradeDrone) {
    BW_FIELD(ninjaObject);
}

}  // namespace bw
