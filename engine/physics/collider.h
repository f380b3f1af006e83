#pragma once

#include <cstdint>
#include <variant>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace bw {

class Rigidbody;
namespace physics_internal {
class PhysicsScene;
struct ColliderSlot;
}  // namespace physics_internal

// Shapes in the collider's own space, before its object's scale is applied.
struct BoxShape {
    glm::vec3 center{0};
    glm::vec3 size{1};
    bool operator==(const BoxShape&) const = default;
};
struct SphereShape {
    glm::vec3 center{0};
    float radius = 0.5f;
    bool operator==(const SphereShape&) const = default;
};
struct CapsuleShape {
    glm::vec3 center{0};
    float radius = 0.5f;
    float height = 2;  // end to end, caps included
    int axis = 1;      // 0 x, 1 y, 2 z
    bool operator==(const CapsuleShape&) const = default;
};
// A mesh as its convex hull, or as its triangles (triangles only where no rigidbody moves it).
struct MeshShape {
    const Mesh* mesh = nullptr;
    uint64_t version = 0;
    bool convex = false;
    bool operator==(const MeshShape&) const = default;
};
using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

// A solid or trigger volume on a scene object. With a Rigidbody on its object or a parent it moves
// with that body; without one it is static and follows its transform. It takes part in the physics
// world while enabled on an active object, from the next step or query on.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;

    virtual ColliderShape shape() const = 0;
    // A world-space box around the collider, from its shape and transform.
    virtual Bounds bounds() const = 0;
    // The body it moves with; null when it is static or outside the physics world.
    Rigidbody* attachedRigidbody() const;

protected:
    void onEnable() final;
    void onDisable() final;
    // The world-space box around `local`, a box in the object's own space.
    Bounds worldBounds(const Bounds& local) const;

private:
    friend class physics_internal::PhysicsScene;
    physics_internal::PhysicsScene* scene_ = nullptr;
    physics_internal::ColliderSlot* slot_ = nullptr;
};

}  // namespace bw
