/*
 * Casts one ray straight up or down and returns the nearest hit outside the given transform and
 * its children.
 */
#include "game/player/ground_probe.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace bw {

namespace {

constexpr float kLift = 0.25f;

}  // namespace

std::optional<RaycastHit> probeVertical(const Transform& from, float reach, LayerMask mask,
                                        bool upward) {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return std::nullopt;
    const glm::vec3 direction = upward ? kUp : -kUp;
    // From height 0 with reach 1, a downward ray begins at 0.25 and is 1.25 long, so it still ends
    // at -1. The returned distance is counted from the shifted start.
    const Ray ray{from.position() - direction * kLift, direction};
    std::optional<RaycastHit> nearest;
    for (const RaycastHit& hit : physics->raycastAll(ray, reach + kLift, mask)) {
        const Transform& hitTransform = hit.object->transform();
        if (&hitTransform == &from || hitTransform.isChildOf(from)) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    }
    return nearest;
}

}  // namespace bw
