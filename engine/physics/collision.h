#pragma once

#include <array>
#include <glm/glm.hpp>
#include <span>

namespace bw {

class Collider;
class Rigidbody;

// One point where two colliders touch, seen from one of them: the normal points from the other
// collider towards this one.
struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float separation = 0;  // negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A collision as one of its two colliders hears it.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the body it moves with; null when it is static
    // The other's velocity minus this one's, as they were when the step began.
    glm::vec3 relativeVelocity{0};
    // Total impulse the step applied to keep them apart (zero for exits).
    glm::vec3 impulse{0};
    std::array<ContactPoint, kMaxContacts> points{};
    int contactCount = 0;  // exits have none

    std::span<const ContactPoint> contacts() const { return {points.data(), size_t(contactCount)}; }
};

}  // namespace bw
