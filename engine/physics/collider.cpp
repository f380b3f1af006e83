/*
 * Ties a collider's stay in the physics scene to its component's life: enabling adds it to the
 * current world, if there is one, and disabling or destroying it takes it out again.
 */
#include "engine/physics/collider.h"

#include <limits>

#include "engine/physics/internal/physics_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

Collider::~Collider() {
    if (scene_) scene_->remove(*this, true);
}

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene_->add(*this);
}

void Collider::onDisable() {
    if (scene_) scene_->remove(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!scene_) return nullptr;
    scene_->settle();
    return slot_->body ? slot_->body->rigidbody : nullptr;
}

Bounds Collider::worldBounds(const Bounds& local) const {
    const glm::mat4& m = transform().localToWorld();
    // Starts inside out, so the first corner sets both min and max.
    Bounds out{glm::vec3(std::numeric_limits<float>::max()),
               glm::vec3(-std::numeric_limits<float>::max())};
    // The bits of `corner` pick max or min on x, y and z: 5 (binary 101) is max x, min y, max z.
    // Under rotation any corner can be the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? local.max.x : local.min.x,
                          corner & 2 ? local.max.y : local.min.y,
                          corner & 4 ? local.max.z : local.min.z};
        const glm::vec3 w(m * glm::vec4(p, 1));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

BW_REFLECT(Collider) {
    BW_FIELD(isTrigger);
}

}  // namespace bw
