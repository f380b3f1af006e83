/*
 * Puts the engine's physics system in front of the one PhysicsScene it owns: queries, gravity and
 * steps are passed on to it. Construction gathers the components already enabled, and current() is
 * how others find the world, giving null when there is no engine or no physics installed.
 */
#include "engine/physics/physics_world.h"

#include <cassert>

#include "engine/physics/internal/physics_scene.h"
#include "engine/physics/joint.h"
#include "engine/scene/world.h"

namespace bw {

PhysicsWorld::PhysicsWorld()
    : scene_(std::make_unique<physics_internal::PhysicsScene>(
          CollisionMatrix::fromProject(engine().content()))) {
    // Whatever is enabled already joins now; later arrivals join as they are enabled.
    for (Rigidbody* r : engine().world().findComponents<Rigidbody>())
        if (r->enabled()) scene_->add(*r);
    for (Collider* c : engine().world().findComponents<Collider>())
        if (c->enabled()) scene_->add(*c);
    for (Joint* j : engine().world().findComponents<Joint>())
        if (j->enabled()) scene_->add(*j);
}

// Defined here, where PhysicsScene is a complete type, because destroying the unique_ptr needs its
// destructor.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
    // The engine's existence is tested first, so components can ask even when there is none.
    return Engine::exists() ? engine().system<PhysicsWorld>() : nullptr;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    // The last argument asks for the nearest hit alone, so the front element is the answer.
    std::vector<RaycastHit> hits = scene_->castRay(ray, maxDistance, mask, triggers, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    const float length = glm::length(direction);
    // A direction this short can't be normalised without dividing by about zero, so it counts as a
    // miss.
    if (length < 1e-12f) return std::nullopt;
    // Distance is in world units whatever the direction's length: (0, 0, 5) with maxDistance 10
    // reaches 10 units, not 50.
    return raycast(Ray{origin, direction / length}, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    return scene_->castRay(ray, maxDistance, mask, triggers, false);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius,
                                                   LayerMask mask, QueryTriggers triggers) {
    return scene_->overlapSphere(center, radius, mask, triggers);
}

const CollisionMatrix& PhysicsWorld::collisionMatrix() const {
    return scene_->matrix();
}

glm::vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    scene_->setGravity(gravity);
}

void PhysicsWorld::physicsStep(float fixedDelta) {
    scene_->step(fixedDelta);
}

// A level's shapes (its floors' triangle trees above all) are built while it loads, not in its
// first frame of play.
void PhysicsWorld::sceneLoaded(const std::string& /*name*/) {
    scene_->settle();
}

PhysicsWorld& installPhysics(Engine& engine) {
    // A repeated call returns the world already installed, keeping its scene and everything
    // registered there.
    if (PhysicsWorld* existing = engine.system<PhysicsWorld>()) return *existing;
    return engine.install<PhysicsWorld>();
}

PhysicsWorld& physics() {
    PhysicsWorld* world = PhysicsWorld::current();
    // Callers must have installed physics first; code that may run without it uses current() and
    // checks for null, as Joint does.
    assert(world && "the physics world is not installed");
    return *world;
}

}  // namespace bw
