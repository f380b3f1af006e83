/*
 * Turns the contact points Bullet leaves after a step into enter, stay and exit callbacks on
 * components. An update sorts the points into collider pairs, builds the whole list of events,
 * drops the pairs that ended and only then calls out, so no callback runs while the pairs are
 * being walked. A callback may still remove colliders and end pairs, so enters and stays find
 * their pair again by id and key before each side hears them. Exits carry all they need and go out
 * without a pair.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>
#include <functional>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/collision_filter.h"
#include "engine/scene/scene_object.h"

namespace bw::physics_internal {

namespace {

// Bullet keeps points a little apart too; those closer than this count as touching.
constexpr float kTouchDistance = 0.005f;

// Orders the two by address, so (a, b) and (b, a) give one key. `std::less` has a total order for
// unrelated pointers, which a bare `<` does not promise.
PairKey keyOf(const ColliderSlot* a, const ColliderSlot* b, bool trigger) {
    return std::less<const ColliderSlot*>()(a, b) ? PairKey{a, b, trigger} : PairKey{b, a, trigger};
}

// How fast a collider was moving into the step.
glm::vec3 impactVelocity(const ColliderSlot& s) {
    // A collider without a body counts as standing still.
    if (!s.body) return glm::vec3(0);
    // By the time events are made the solver has already changed this body's velocity, so the one
    // saved before the solve is used.
    if (s.body->dynamic()) return s.body->velocityBeforeStep;
    return toGlm(s.body->body->getLinearVelocity());
}

ContactSide sideOf(const ColliderSlot& s) {
    return {Ref<Collider>(s.collider), Ref<Rigidbody>(s.body ? s.body->rigidbody : nullptr),
            impactVelocity(s)};
}

// An object goes when an ancestor goes, so the whole chain of parents is asked.
bool beingRemoved(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (p->removalPending()) return true;
    return false;
}

// The same contact as the other collider hears it.
Collision mirrored(const Collision& ofA, Collider* a, Rigidbody* rigidbodyOfA) {
    // Positions, distances and the contact count stay; whatever has a direction turns round. A
    // normal of (0, 1, 0) for `a` reaches the other side as (0, -1, 0).
    Collision c = ofA;
    c.collider = a;
    c.rigidbody = rigidbodyOfA;
    c.relativeVelocity = -ofA.relativeVelocity;
    c.impulse = -ofA.impulse;
    for (int i = 0; i < c.contactCount; ++i) {
        ContactPoint& p = c.points[size_t(i)];
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    return c;
}

void notify(Component& c, ContactEvent::Kind kind, bool trigger, Collider& other,
            const Collision& collision) {
    using K = ContactEvent::Kind;
    if (trigger) {
        if (kind == K::Enter) c.onTriggerEnter(other);
        if (kind == K::Stay) c.onTriggerStay(other);
        if (kind == K::Exit) c.onTriggerExit(other);
    } else {
        if (kind == K::Enter) c.onCollisionEnter(collision);
        if (kind == K::Stay) c.onCollisionStay(collision);
        if (kind == K::Exit) c.onCollisionExit(collision);
    }
}

}  // namespace

size_t ContactTracker::KeyHash::operator()(const PairKey& k) const {
    // Multiplying spreads the bits of `low` before `high` is mixed in; the trigger flag moves the
    // hash by one, so both kinds of pair between the same two differ.
    const size_t h = std::hash<const void*>()(k.low) * 0x9e3779b97f4a7c15ull;
    return (h ^ std::hash<const void*>()(k.high)) + size_t(k.trigger);
}

PairKey ContactTracker::Pair::key() const {
    return keyOf(a, b, trigger);
}

void ContactTracker::update(btCollisionDispatcher& dispatcher) {
    // Counted up before collecting: a new pair starts with `seenInStep` 0, which must never equal
    // the current step.
    ++step_;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        collect(*dispatcher.getManifoldByIndexInternal(i));

    std::vector<ContactEvent> events;
    bool ended = false;
    for (Pair& p : pairs_) {
        // A pair touching in steps 1 and 2 but not in 3 gives Enter, Stay, Exit. `entered` is set
        // on delivery, so a pair whose enter never went out gets no exit either.
        if (p.seenInStep == step_) {
            events.push_back(
                eventFor(p, p.entered ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter));
        } else {
            if (p.entered) events.push_back(eventFor(p, ContactEvent::Kind::Exit));
            p.id = 0;
            ended = true;
        }
    }
    // Ended pairs must be out of the index before delivery, since `find` decides there whether an
    // event still holds.
    if (ended) reindex();
    deliver(events);
}

void ContactTracker::collect(const btPersistentManifold& manifold) {
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        // Negative distances are overlaps; a gap up to the touch distance still counts.
        if (point.getDistance() > kTouchDistance) continue;
        ColliderSlot* sa = colliderAt(manifold.getBody0(), point.m_index0);
        ColliderSlot* sb = colliderAt(manifold.getBody1(), point.m_index1);
        // A body can pass the broad phase on the layers of its other solids, so the layers of
        // these two colliders are checked on their own.
        if (!sa || !sb || sa == sb || !matrix_.collides(sa->layer, sb->layer)) continue;
        const bool trigger = sa->trigger || sb->trigger;
        const bool moving = (sa->body && sa->body->dynamic()) || (sb->body && sb->body->dynamic());
        // Triggers need a body on one side; collisions need a dynamic one.
        if (trigger ? !sa->body && !sb->body : !moving) continue;

        const PairKey key = keyOf(sa, sb, trigger);
        auto it = index_.find(key);
        if (it == index_.end()) {
            // `a` and `b` keep the order of the first contact, while the key goes by address. A
            // later manifold may name the two the other way round.
            pairs_.push_back(Pair{sa, sb, trigger, nextId_++});
            it = index_.emplace(key, pairs_.size() - 1).first;
        }
        Pair& p = pairs_[it->second];
        // The first point of a step clears what the last step left; further points, from other
        // manifolds too, add to it.
        if (p.seenInStep != step_) {
            p.seenInStep = step_;
            p.collisionOfA = Collision{};
        }
        // Bullet's normal points from body 1 to body 0; ours points towards `p.a`.
        const glm::vec3 normal = toGlm(point.m_normalWorldOnB) * (p.a == sa ? 1.0f : -1.0f);
        Collision& c = p.collisionOfA;
        // Summed over all points, including those beyond `kMaxContacts` that are not stored.
        c.impulse += normal * point.getAppliedImpulse();
        if (c.contactCount < Collision::kMaxContacts) {
            const glm::vec3 at =
                (toGlm(point.getPositionWorldOnA()) + toGlm(point.getPositionWorldOnB())) * 0.5f;
            c.points[size_t(c.contactCount++)] = {at, normal, point.getDistance(), p.a->collider,
                                                  p.b->collider};
        }
    }
}

ContactEvent ContactTracker::eventFor(const Pair& p, ContactEvent::Kind kind) const {
    ContactEvent e;
    e.kind = kind;
    e.trigger = p.trigger;
    e.pair = p.id;
    e.key = p.key();
    e.a = sideOf(*p.a);
    e.b = sideOf(*p.b);
    // An exit has no points, impulse or relative velocity, as nothing touches any more.
    if (kind != ContactEvent::Kind::Exit) {
        e.collisionOfA = p.collisionOfA;
        e.collisionOfA.relativeVelocity = e.b.velocity - e.a.velocity;
    }
    e.collisionOfA.collider = e.b.collider.get();
    e.collisionOfA.rigidbody = e.b.rigidbody.get();
    return e;
}

// The exits hold refs and copied velocities, so they can be delivered after the slot is freed.
// Their key still has the slot's address, but exits are never looked up by it.
std::vector<ContactEvent> ContactTracker::forget(const ColliderSlot* slot) {
    std::vector<ContactEvent> exits;
    bool ended = false;
    for (Pair& p : pairs_) {
        if (p.a != slot && p.b != slot) continue;
        if (p.entered) exits.push_back(eventFor(p, ContactEvent::Kind::Exit));
        p.id = 0;
        ended = true;
    }
    if (ended) reindex();
    return exits;
}

ContactTracker::Pair* ContactTracker::find(uint64_t id, const PairKey& key) {
    auto it = index_.find(key);
    // The key alone is not enough: a freed slot's address may be used again, and a pair may end
    // and form anew. The id tells the two apart.
    return it != index_.end() && pairs_[it->second].id == id ? &pairs_[it->second] : nullptr;
}

void ContactTracker::reindex() {
    // Erasing keeps the order of first touch but shifts positions, so the index is filled again.
    // Pointers got from `find` do not outlive this.
    std::erase_if(pairs_, [](const Pair& p) { return p.id == 0; });
    index_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) index_.emplace(pairs_[i].key(), i);
}

void ContactTracker::deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        const bool ongoing = e.kind != ContactEvent::Kind::Exit;
        if (ongoing) {
            // A callback of an earlier event in this list may have ended the pair.
            Pair* p = find(e.pair, e.key);
            if (!p) continue;
            p->entered = true;
        }
        deliverSide(e, true);
        // A callback of the first side may have ended the pair (its exit went out then).
        if (ongoing && !find(e.pair, e.key)) continue;
        deliverSide(e, false);
    }
}

void ContactTracker::deliverSide(const ContactEvent& e, bool sideA) const {
    const ContactSide& self = sideA ? e.a : e.b;
    const ContactSide& other = sideA ? e.b : e.a;
    Collider* me = self.collider.get();
    Collider* them = other.collider.get();
    if (!me || !them) return;
    const Collision collision =
        sideA ? e.collisionOfA : mirrored(e.collisionOfA, e.a.collider.get(), e.a.rigidbody.get());

    // The body's object hears the contact too, unless it is the collider's own object, which would
    // then hear it twice.
    SceneObject* receivers[2] = {&me->object(), nullptr};
    if (Rigidbody* body = self.rigidbody.get(); body && &body->object() != receivers[0])
        receivers[1] = &body->object();
    for (SceneObject* r : receivers) {
        if (!r || beingRemoved(*r)) continue;
        // Size and activity are read again on each turn, because a callback may add or remove
        // components or switch the object off.
        for (size_t i = 0; i < r->components().size() && r->activeInHierarchy(); ++i) {
            Component& c = *r->components()[i];
            if (c.enabled() && !c.removalPending()) notify(c, e.kind, e.trigger, *them, collision);
        }
    }
}

}  // namespace bw::physics_internal
