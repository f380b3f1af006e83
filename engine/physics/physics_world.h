#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collision_matrix.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"

namespace bw {

class Collider;
class Rigidbody;
class SceneObject;
namespace physics_internal {
class PhysicsScene;
}

// Whether queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    SceneObject* object = nullptr;   // the collider's object
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// The Bullet world of the engine: one step per engine physics step, of the engine's fixed step
// (no substeps), then the contact events. Gravity is (0, -9.81, 0). Layers collide as the project's
// collision matrix says. Queries and steps first bring the world up to the scene as it is.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's physics world; null when none is installed.
    static PhysicsWorld* current();

    // The first hit along the ray, within `maxDistance`, on a layer of `mask`.
    [[nodiscard]] std::optional<RaycastHit> raycast(
        const Ray& ray, float maxDistance = kUnlimited, LayerMask mask = LayerMask::defaultQuery(),
        QueryTriggers triggers = QueryTriggers::Collide);
    [[nodiscard]] std::optional<RaycastHit> raycast(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kUnlimited,
        LayerMask mask = LayerMask::defaultQuery(),
        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray crosses, in the order the physics query finds them (not by distance).
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                       LayerMask mask = LayerMask::defaultQuery(),
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider touching or inside the sphere.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                         LayerMask mask = LayerMask::defaultQuery(),
                                         QueryTriggers triggers = QueryTriggers::Collide);

    const CollisionMatrix& collisionMatrix() const;
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    void physicsStep(float fixedDelta) override;
    void sceneLoaded(const std::string& name) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    std::unique_ptr<physics_internal::PhysicsScene> scene_;
};

PhysicsWorld& installPhysics(Engine& engine);
// The current engine's physics world; it must be installed.
PhysicsWorld& physics();

}  // namespace bw
