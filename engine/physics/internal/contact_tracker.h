#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/collision.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/internal/physics_slots.h"
#include "engine/scene/ref.h"

namespace bw::physics_internal {

// A pair of colliders, in either order; triggers and solids of the same two count apart.
struct PairKey {
    const ColliderSlot* low = nullptr;
    const ColliderSlot* high = nullptr;
    bool trigger = false;
    bool operator==(const PairKey&) const = default;
};

// One side of a contact as it was when the event was made.
struct ContactSide {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    glm::vec3 velocity{0};
};

struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    bool trigger = false;
    // Enters and stays go out only while their pair still exists.
    uint64_t pair = 0;
    PairKey key;
    ContactSide a, b;
    Collision collisionOfA;  // as `a` hears it (points, impulse); unused for triggers
};

// Which collider pairs touch, step after step, and the enter / stay / exit events that follow.
// Events go to every enabled component of both colliders' objects (and of their bodies' objects),
// while those objects are active and not being removed.
class ContactTracker {
public:
    explicit ContactTracker(const CollisionMatrix& matrix) : matrix_(matrix) {}

    // After a step: the touching pairs from the dispatcher's manifolds, then their events.
    void update(btCollisionDispatcher& dispatcher);
    // A collider leaves the world: its pairs end. The exits of those whose enter went out are
    // returned, to be delivered once the collider is out.
    std::vector<ContactEvent> forget(const ColliderSlot* slot);
    void deliver(const std::vector<ContactEvent>& events);

private:
    struct KeyHash {
        size_t operator()(const PairKey& k) const;
    };
    struct Pair {
        ColliderSlot* a;
        ColliderSlot* b;
        bool trigger;
        uint64_t id;  // 0 once the pair has ended
        bool entered = false;
        uint64_t seenInStep = 0;
        Collision collisionOfA;
        PairKey key() const;
    };

    void collect(const btPersistentManifold& manifold);
    ContactEvent eventFor(const Pair& p, ContactEvent::Kind kind) const;
    Pair* find(uint64_t id, const PairKey& key);
    void reindex();
    void deliverSide(const ContactEvent& e, bool sideA) const;

    const CollisionMatrix& matrix_;
    std::vector<Pair> pairs_;  // in the order they first touched
    std::unordered_map<PairKey, size_t, KeyHash> index_;
    uint64_t step_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace bw::physics_internal
