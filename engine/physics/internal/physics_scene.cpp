/*
 * Keeps a Bullet world in step with the scene's colliders, rigidbodies and joints. Adding a
 * component makes a slot and marks work to do; `settle` later ties colliders to their nearest body
 * and rebuilds changed bodies, and `sync` compares fields and poses with those last used to update
 * what differs. A collider ends up as a solid in its body's compound or, if it is a trigger or has
 * no body, as a Bullet object of its own. A step syncs, applies drag, solves, takes out broken
 * joints, writes poses back and delivers contact events last, when callbacks are free to change
 * the scene.
 */
#include "engine/physics/internal/physics_scene.h"

#include <algorithm>

#include "engine/physics/internal/body_setup.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/platform/base/frame_trace.h"
#include "engine/platform/base/log.h"
#include "engine/scene/scene_object.h"

namespace bw::physics_internal {

namespace {

const btVector3 kDefaultGravity(0, -9.81f, 0);
constexpr float kFriction = 0.6f;

int layerOf(const SceneObject& o) {
    // Layers out of range fall to the nearest valid one.
    return std::clamp(o.layer(), 0, kLayerCount - 1);
}

template <class Slot>
void eraseSlot(std::vector<std::unique_ptr<Slot>>& slots, Slot* slot) {
    // The last slot moves into the gap, so erasing costs the same for any size but does not keep
    // the order. The slot is destroyed here, so pointers to it must be cleared first.
    const size_t i = slot->index;
    std::swap(slots[i], slots.back());
    slots[i]->index = i;
    slots.pop_back();
}

bool samePose(const btTransform& a, const btTransform& b) {
    constexpr float kTolerance = 1e-4f;
    // A rotation and its negated quaternion are the same, so the dot product may be near 1 or -1.
    return (a.getOrigin() - b.getOrigin()).length2() < kTolerance * kTolerance &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < kTolerance * kTolerance;
}

void warnHullFallback(const Collider& c) {
    std::string text = c.object().path();
    text += ": a mesh collider moved by a rigidbody collides as its convex hull";
    Log::warning(text);
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// CCD for bodies that move further than their own size in one step.
void setUpSweep(btRigidBody& body, bool hasSolids) {
    // A threshold of zero turns the sweep off; an empty body has no size to measure.
    if (!hasSolids) return body.setCcdMotionThreshold(0);
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float smallest = std::min({half.x(), half.y(), half.z()});
    // A box of 2 x 1 x 4 has half sizes 1, 0.5 and 2: it is swept once it moves more than 0.5 in a
    // step, with a sphere of radius 0.4 that fits inside.
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.8f);
}

}  // namespace

PhysicsScene::PhysicsScene(CollisionMatrix matrix) : matrix_(matrix) {
    world_.setGravity(kDefaultGravity);
    // Bullet then refreshes the bounds of active objects only, so code that moves a resting one
    // must call `updateSingleAabb` itself.
    world_.setForceUpdateAllAabbs(false);
    // As many solver passes as the game was tuned with.
    world_.getSolverInfo().m_numIterations = 6;
    // Set before anything is added, because pairs are filtered as they form.
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

PhysicsScene::~PhysicsScene() {
    // Constraints leave first, as they refer to the bodies. Clearing the components' pointers
    // keeps those that outlive the scene from reaching into freed slots.
    for (auto& j : joints_) {
        j->joint->slot_ = nullptr;
        j->joint->scene_ = nullptr;
        if (j->constraint) world_.removeConstraint(j->constraint.get());
    }
    for (auto& s : colliders_) {
        s->collider->slot_ = nullptr;
        s->collider->scene_ = nullptr;
        // Solids are not in the world themselves; they go with their body.
        if (s->placement == ColliderSlot::Placement::Own)
            world_.removeCollisionObject(s->own.get());
    }
    for (auto& b : bodies_) {
        b->rigidbody->slot_ = nullptr;
        b->rigidbody->scene_ = nullptr;
        world_.removeRigidBody(b->body.get());
    }
}

glm::vec3 PhysicsScene::gravity() const {
    return toGlm(world_.getGravity());
}

void PhysicsScene::setGravity(const glm::vec3& g) {
    world_.setGravity(toBullet(g));
    // Bullet's own call passes over sleeping bodies, so each body that uses gravity is told
    // directly.
    for (auto& b : bodies_)
        if (b->applied.useGravity) b->body->setGravity(toBullet(g));
}

// Only makes the slot. Placing waits for `settle`, so a body added just after the collider is
// still found.
void PhysicsScene::add(Collider& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->scene = this;
    slot->layer = layerOf(c.object());
    slot->parent = c.transform().parent();
    slot->index = colliders_.size();
    c.slot_ = slot.get();
    c.scene_ = this;
    colliders_.push_back(std::move(slot));
    placementsDirty_ = true;
}

void PhysicsScene::remove(Collider& c, bool quietly) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    unplace(*s);
    // Pairs point at the slot, so they end before it is freed. The exits go out at the very end,
    // when callbacks find the collider already gone from the scene.
    const std::vector<ContactEvent> exits = contacts_.forget(s);
    c.slot_ = nullptr;
    c.scene_ = nullptr;
    eraseSlot(colliders_, s);
    if (!quietly) contacts_.deliver(exits);
}

void PhysicsScene::add(Rigidbody& r) {
    if (r.slot_) return;
    auto b = std::make_unique<BodySlot>();
    b->rigidbody = &r;
    // The compound starts empty; solids join it when `settle` runs.
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_friction = kFriction;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(kBodyObject);
    b->placedAt = r.transform().localToWorld();
    b->body->setWorldTransform(poseOf(r.transform()));
    // Bullet works out a kinematic body's velocity from this earlier pose, so it must start equal
    // to the current one.
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    // Needed before the body enters the world, where its pairs are filtered.
    b->group = r.collisionGroup;
    world_.addRigidBody(b->body.get());
    b->shapeOfPairs = b->compound.get();
    applySettings(*b, world_.getGravity());
    // Gives back the velocity the component holds, such as the one saved by an earlier removal.
    // The factors keep locked axes still.
    if (b->dynamic()) {
        b->body->setLinearVelocity(toBullet(r.velocity_) * b->body->getLinearFactor());
        b->body->setAngularVelocity(toBullet(r.angularVelocity_) * b->body->getAngularFactor());
    }
    b->index = bodies_.size();
    r.slot_ = b.get();
    r.scene_ = this;
    bodies_.push_back(std::move(b));
    // The new body may be nearer to colliders that already belong to one further up.
    reattachAll();
    rebuildsPending_ = true;
}

void PhysicsScene::remove(Rigidbody& r) {
    BodySlot* b = r.slot_;
    if (!b) return;
    // Saved so that adding the body again carries on at the same speed.
    if (b->dynamic()) {
        r.velocity_ = toGlm(b->body->getLinearVelocity());
        r.angularVelocity_ = toGlm(b->body->getAngularVelocity());
    }
    for (auto& s : colliders_)
        if (s->body == b) {
            // Done while the body still exists, since unplacing takes the shape out of its
            // compound. The next `settle` finds these colliders a new home.
            unplace(*s);
            s->body = nullptr;
        }
    // A constraint must not outlive a body it joins.
    disconnectJointsOf(*b);
    world_.removeRigidBody(b->body.get());
    r.slot_ = nullptr;
    r.scene_ = nullptr;
    eraseSlot(bodies_, b);
    reattachAll();
}

// The constraint itself is made by `sync`, once the bodies it needs have slots.
void PhysicsScene::add(Joint& j) {
    if (j.slot_) return;
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &j;
    slot->index = joints_.size();
    j.slot_ = slot.get();
    j.scene_ = this;
    joints_.push_back(std::move(slot));
}

void PhysicsScene::remove(Joint& j) {
    JointSlot* s = j.slot_;
    if (!s) return;
    disconnect(*s);
    j.slot_ = nullptr;
    j.scene_ = nullptr;
    eraseSlot(joints_, s);
}

void PhysicsScene::reattachAll() {
    // This flag alone makes `settle` place new colliders; the second makes it look at placed ones
    // again too.
    placementsDirty_ = true;
    attachmentsDirty_ = true;
}

// The nearest body wins, starting at the collider's own object. Rigidbodies that are not in a
// scene are skipped and the search goes on upwards.
BodySlot* PhysicsScene::bodyFor(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& component : t->object().components())
            if (auto* r = dynamic_cast<Rigidbody*>(component.get()); r && r->slot_) return r->slot_;
    return nullptr;
}

void PhysicsScene::settle() {
    if (placementsDirty_) {
        placementsDirty_ = false;
        for (auto& s : colliders_) {
            const bool placed = s->placement != ColliderSlot::Placement::None;
            if (placed && !attachmentsDirty_) continue;
            BodySlot* target = bodyFor(*s->collider);
            if (placed && target == s->body) continue;
            // Unplacing needs the old body, so `body` changes only after it.
            unplace(*s);
            s->body = target;
            place(*s);
        }
        attachmentsDirty_ = false;
    }
    // Rebuilding waits until all colliders are placed, so a body that gained ten solids is rebuilt
    // once.
    if (!rebuildsPending_) return;
    rebuildsPending_ = false;
    for (auto& b : bodies_)
        if (b->needsRebuild) rebuild(*b);
}

void PhysicsScene::markRebuild(BodySlot& b) {
    b.needsRebuild = true;
    rebuildsPending_ = true;
}

// Builds the Bullet shape if needed and puts the collider into its body or into the world. Expects
// `body` to be set and the slot to be unplaced.
void PhysicsScene::place(ColliderSlot& s) {
    using P = ColliderSlot::Placement;
    const Transform& t = s.collider->transform();
    const ColliderShape shape = s.collider->shape();
    const glm::vec3 scale = t.lossyScale();
    const bool forBody = s.body != nullptr;
    // The shape is kept across placements and made again only when its form, scale or having a
    // body changes. The last matters because a shape is built differently for a moving body.
    if (shape != s.builtFrom || scale != s.builtScale || forBody != s.builtForBody ||
        !s.built.shape) {
        s.built = buildBulletShape(shape, scale, !forBody);
        s.builtFrom = shape;
        s.builtScale = scale;
        s.builtForBody = forBody;
        // Overlap queries get from a compound's child back to its slot through this pointer.
        if (s.built.shape) s.built.shape->setUserPointer(&s);
        if (s.built.fellBackToHull) warnHullFallback(*s.collider);
    }
    s.trigger = s.collider->isTrigger;
    if (!s.built.shape) {
        // Empty counts as placed, so `settle` does not try again until the shape, scale, trigger
        // flag or body changes.
        s.placement = P::Empty;
        return;
    }
    if (forBody && !s.trigger) {
        s.body->solids.push_back(&s);
        markRebuild(*s.body);
        s.placement = P::Solid;
        return;
    }
    s.own = std::make_unique<btCollisionObject>();
    s.own->setCollisionShape(s.built.shape.get());
    s.own->setUserPointer(&s);
    s.own->setUserIndex(kColliderObject);
    // A trigger on a body is moved along with it, which Bullet expects of kinematic objects, not
    // static ones.
    int flags =
        forBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found for the events, but nothing is pushed.
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.own->setCollisionFlags(flags);
    s.own->setFriction(kFriction);
    // Static objects rest: pairs with resting bodies then cost nothing until something moves.
    s.own->forceActivationState(forBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.ownPlacedAt = t.localToWorld();
    s.own->setWorldTransform(poseOf(t) * s.built.offset);
    world_.addCollisionObject(s.own.get());
    s.placement = P::Own;
}

void PhysicsScene::unplace(ColliderSlot& s) {
    using P = ColliderSlot::Placement;
    if (s.placement == P::Solid) {
        std::erase(s.body->solids, &s);
        // Bullet must not keep the shape, which may go before the rebuild.
        s.body->compound->removeChildShape(s.built.shape.get());
        // The body may be using this solid's shape directly in place of the compound, and would be
        // left pointing at a freed shape.
        if (s.body->body->getCollisionShape() == s.built.shape.get())
            s.body->body->setCollisionShape(s.body->compound.get());
        markRebuild(*s.body);
    } else if (s.placement == P::Own) {
        world_.removeCollisionObject(s.own.get());
        s.own.reset();
    }
    // `body` and the built shape stay: callers change the first themselves, and the next `place`
    // can use the second again.
    s.placement = P::None;
}

void PhysicsScene::rebuild(BodySlot& b) {
    // The old values show afterwards whether the rebuild changed what the body may touch.
    const uint32_t layers = b.layers, collidable = b.collidable;
    rebuildShape(b, matrix_);
    if (layers != b.layers || collidable != b.collidable ||
        b.body->getCollisionShape() != b.shapeOfPairs)
        readd(b);
    setUpSweep(*b.body, !b.solids.empty());
    b.placedAt = b.rigidbody->transform().localToWorld();
    // The body may be at rest, and Bullet would not refresh its bounds.
    world_.updateSingleAabb(b.body.get());
}

// Bullet filters a pair once, when it forms, and keeps an algorithm for its shapes: a changed
// filter or shape needs the body to enter anew.
void PhysicsScene::readd(BodySlot& b) {
    world_.removeRigidBody(b.body.get());
    world_.addRigidBody(b.body.get());
    b.shapeOfPairs = b.body->getCollisionShape();
}

void PhysicsScene::applyFields(BodySlot& b) {
    settle();
    applySettings(b, world_.getGravity());
}

// The order matters: the first `settle` gives each collider a place to compare against, the second
// carries out the rebuilds that the loops asked for, and joints come last because their frames
// depend on the final centres of mass.
void PhysicsScene::sync() {
    settle();
    for (auto& b : bodies_) syncBody(*b);
    for (auto& s : colliders_) syncCollider(*s);
    settle();
    for (auto& j : joints_) syncJoint(*j);
}

void PhysicsScene::syncBody(BodySlot& b) {
    applySettings(b, world_.getGravity());
    if (b.rigidbody->collisionGroup != b.group) {
        b.group = b.rigidbody->collisionGroup;
        readd(b);
    }
    const glm::mat4& now = b.rigidbody->transform().localToWorld();
    // `writeBack` stores the pose it set, so motion from the solver is not taken for a move by
    // hand.
    if (now == b.placedAt) return;
    b.placedAt = now;
    const btTransform pose = bodyPoseOf(b);
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its last pose to work out its velocity; a dynamic one is teleported.
    if (b.dynamic()) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    world_.updateSingleAabb(b.body.get());
}

void PhysicsScene::syncCollider(ColliderSlot& s) {
    using P = ColliderSlot::Placement;
    const Transform& t = s.collider->transform();
    // Under a new parent the collider may belong to another body.
    if (t.parent() != s.parent) {
        s.parent = t.parent();
        reattachAll();
    }
    const bool reshape = s.collider->shape() != s.builtFrom || t.lossyScale() != s.builtScale ||
                         s.collider->isTrigger != s.trigger;
    const int layer = layerOf(s.collider->object());
    const bool relayered = layer != s.layer;
    // Stored before placing, so that new pairs are filtered by the new layer.
    s.layer = layer;
    if (reshape) {
        unplace(s);
        place(s);
        return;
    }
    if (s.placement == P::Own) {
        // Pairs are filtered only when they form, so the object leaves and enters again.
        if (relayered) {
            world_.removeCollisionObject(s.own.get());
            world_.addCollisionObject(s.own.get());
        }
        if (t.localToWorld() != s.ownPlacedAt) moveOwn(s);
    } else if (s.placement == P::Solid) {
        const Transform& bodyTransform = s.body->rigidbody->transform();
        // A solid on the body's own object cannot shift against it. For others the pose relative
        // to the body counts, so moving the whole body costs no rebuild, and the tolerance absorbs
        // rounding.
        if (relayered || (&t != &bodyTransform &&
                          !samePose(poseOf(bodyTransform).inverse() * poseOf(t), s.relative)))
            markRebuild(*s.body);
    }
}

void PhysicsScene::moveOwn(ColliderSlot& s) {
    const Transform& t = s.collider->transform();
    s.ownPlacedAt = t.localToWorld();
    s.own->setWorldTransform(poseOf(t) * s.built.offset);
    world_.updateSingleAabb(s.own.get());
    // Without a body the object is static, and sleepers touching it would not notice the move by
    // themselves.
    if (!s.body) wakeTouching(*s.own);
}

// Bodies resting on a static collider that moved must notice it.
void PhysicsScene::wakeTouching(const btCollisionObject& object) {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == &object   ? m->getBody1()
                                         : m->getBody1() == &object ? m->getBody0()
                                                                    : nullptr;
        // Without force, this leaves static and kinematic objects as they are.
        if (other) const_cast<btCollisionObject*>(other)->activate();
    }
}

void PhysicsScene::step(float dt) {
    {
        TraceScope trace("physics sync");
        sync();
    }
    {
        TraceScope trace("physics solve");
        prepareBodies(dt);
        // With zero substeps Bullet takes a single step of exactly `dt` and does not interpolate.
        world_.stepSimulation(dt, 0, dt);
        takeOutBroken();
        writeBack();
    }
    TraceScope trace("physics contacts");
    // Comes after the write-back, so callbacks see the new poses.
    contacts_.update(dispatcher_);
}

void PhysicsScene::prepareBodies(float dt) {
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        b->activeBeforeStep = body.isActive();
        if (!b->dynamic() || !b->activeBeforeStep) {
            // A sleeping dynamic body hits nothing at speed; a body that is not dynamic keeps the
            // velocity Bullet has for it.
            b->velocityBeforeStep = b->dynamic() ? glm::vec3(0) : toGlm(body.getLinearVelocity());
            continue;
        }
        const Rigidbody& r = *b->rigidbody;
        // Dividing slows the body without ever turning it round, however large the drag: 11 with
        // drag 5 and a `dt` of 0.02 becomes 11 / 1.1 = 10.
        btVector3 w = body.getAngularVelocity() / (1 + std::max(0.0f, r.angularDrag) * dt);
        if (w.length() > r.maxAngularVelocity)
            w *= std::max(0.0f, r.maxAngularVelocity) / w.length();
        body.setAngularVelocity(w);
        body.setLinearVelocity(body.getLinearVelocity() / (1 + std::max(0.0f, r.drag) * dt));
        // Taken after drag but before the solver, this is the speed that contact events report.
        b->velocityBeforeStep = toGlm(body.getLinearVelocity());
    }
}

void PhysicsScene::writeBack() {
    writeBackOrder_.clear();
    // A body that fell asleep during the step still moved in it, so being active before or after
    // is enough.
    for (auto& b : bodies_)
        if (b->dynamic() && (b->activeBeforeStep || b->body->isActive()))
            writeBackOrder_.push_back(b.get());
    // Parents first, so a nested body lands where its own body is.
    const auto shallower = [](const BodySlot* a, const BodySlot* b) {
        return depthOf(a->rigidbody->transform()) < depthOf(b->rigidbody->transform());
    };
    // Bodies mostly keep their order between steps, so the check often saves the sort. A stable
    // sort leaves bodies of equal depth as they were.
    if (!std::is_sorted(writeBackOrder_.begin(), writeBackOrder_.end(), shallower))
        std::stable_sort(writeBackOrder_.begin(), writeBackOrder_.end(), shallower);
    for (BodySlot* b : writeBackOrder_) {
        // Bullet's pose sits at the centre of mass. With the centre 1 above the origin and no
        // rotation, a body at height 5 puts its object at 4.
        const btTransform pose = b->body->getWorldTransform() * b->centerOfMass.inverse();
        Transform& t = b->rigidbody->transform();
        t.setPosition(toGlm(pose.getOrigin()));
        t.setRotation(toGlm(pose.getRotation()));
        // Read back from the transform, so the next `sync` finds the same matrix and does not
        // teleport the body.
        b->placedAt = t.localToWorld();
    }
}

}  // namespace bw::physics_internal
