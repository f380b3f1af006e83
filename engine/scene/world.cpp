/*
 * Owns the scene objects and delivers lifecycle hooks to their components. Creation goes through
 * createObject and adopt, activation through deliverActivation, and removal through queues that
 * carryOutRemovals empties. Flags on each component (awoken_, enabledHookDelivered_, startQueued_,
 * started_) keep a hook from being delivered twice, and they are set before the hook runs because
 * hooks may call back into the world. A component must be awake, enabled and started before the
 * per-frame phases reach it. Removal leaves null slots in components_, so walks must skip them
 * until carryOutRemovals closes the gaps.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/time/sequence_scheduler.h"

namespace bw {

// The scheduler is held by reference and still used in the destructor, so it must outlive the
// world.
World::World(SequenceScheduler& sequences) : sequences_(sequences) {}

World::~World() {
    // Tear down without hooks: the world itself is ending, so nothing may observe it.
    for (auto& o : objects_) {
        for (auto& c : o->components_) {
            // Sequences can be filed under the component or under its invokeOwner(), so both
            // owners are stopped while the component still exists.
            sequences_.stopOwnedBy(c.get());
            sequences_.stopOwnedBy(c->invokeOwner());
            c->life_->alive = false;
        }
        o->life_->alive = false;
    }
}

SceneObject* World::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* o = objects_.back().get();
    // destroyObject finds the object's slot through this index, so it must match the position in
    // objects_ at all times.
    o->objectIndex_ = objects_.size() - 1;
    if (buildDepth_ > 0) {
        o->hooksDeferred_ = true;
        builtObjects_.push_back(o);
    }
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    } else {
        roots_.push_back(&o->transform_);
    }
    // A child made under an inactive parent starts inactive, so adopt holds back awake for its
    // components until the branch is activated.
    o->activeInHierarchy_ = !parent || parent->object().activeInHierarchy_;
    return o;
}

void World::adopt(SceneObject* object, Component* c) {
    c->worldIndex_ = components_.size();
    components_.push_back(c);
    // Nothing is lost by returning here: awoken_ stays false, and deliverActivation or the end of
    // the build scope delivers awake later.
    if (object->hooksDeferred_ || !object->activeInHierarchy_) return;
    c->awoken_ = true;
    c->awake();
    // Everything is tested again because awake may have disabled the component, deactivated the
    // object, or already caused the enable hook to run.
    if (c->enabled_ && object->activeInHierarchy_ && !c->enabledHookDelivered_) enableComponent(*c);
}

void World::enableComponent(Component& c) {
    // Set before the hook, so an activation change made inside onEnable does not deliver it a
    // second time.
    c.enabledHookDelivered_ = true;
    c.onEnable();
    queueStart(c);
}

void World::disableComponent(Component& c) {
    c.enabledHookDelivered_ = false;
    c.onDisable();
}

void World::queueStart(Component& c) {
    // A component starts once in its life and sits in the queue at most once, however often it is
    // enabled and disabled before then.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

// Brings roots_ in line with the object's current parent. Calling it when nothing has changed does
// nothing.
void World::rootChanged(SceneObject& object) {
    auto it = std::find(roots_.begin(), roots_.end(), &object.transform_);
    const bool isRoot = object.transform_.parent_ == nullptr;
    if (isRoot && it == roots_.end()) roots_.push_back(&object.transform_);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void World::activationChanged(SceneObject& object, bool nowActive) {
    // The state is recorded even while hooks are deferred, since the end of the build scope reads
    // it to decide who gets hooks.
    object.activeInHierarchy_ = nowActive;
    if (!object.hooksDeferred_) deliverActivation(object, nowActive);
    for (Transform* child : object.transform_.children_) {
        SceneObject& c = child->object();
        // A child switched off itself stays inactive under an active parent. Its state then does
        // not change, and the walk skips its whole subtree.
        const bool childActive = nowActive && c.activeSelf_;
        if (childActive != c.activeInHierarchy_) activationChanged(c, childActive);
    }
}

void World::deliverActivation(SceneObject& object, bool nowActive) {
    // Index loops: hooks may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (nowActive) {
            if (!object.activeInHierarchy_) return;  // a hook deactivated it again
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            if (c.enabled_ && !c.enabledHookDelivered_ && object.activeInHierarchy_)
                enableComponent(c);
        } else {
            if (c.enabledHookDelivered_) disableComponent(c);
            // Deactivation stops the sequences filed under the component itself; this call does
            // not touch those under invokeOwner().
            sequences_.stopOwnedBy(&c);
        }
    }
}

World::BuildScope::BuildScope(World& world)
    : world_(world), firstObject_(world.builtObjects_.size()) {
    // Scopes nest. If an outer scope has built 3 objects, the inner one gets firstObject_ 3, and
    // abandoning it takes entries from 3 onwards off the list.
    ++world_.buildDepth_;
}

void World::BuildScope::abandon() {
    abandoned_ = true;
    std::vector<SceneObject*> built(world_.builtObjects_.begin() + firstObject_,
                                    world_.builtObjects_.end());
    // The list is cut before anything is destroyed, so an enclosing scope does not later visit
    // deleted objects.
    world_.builtObjects_.resize(firstObject_);
    // Each built tree goes whole, from its topmost built object; no hook has run in it.
    std::vector<Ref<SceneObject>> tops;
    for (SceneObject* o : built) {
        SceneObject* top = o;
        while (top->parentObject() && top->parentObject()->hooksDeferred_)
            top = top->parentObject();
        // A built parent and its built child both climb to the same top. It is listed once,
        // because destroying it already takes the whole subtree.
        if (std::find(tops.begin(), tops.end(), Ref<SceneObject>(top)) == tops.end())
            tops.emplace_back(top);
    }
    for (auto& top : tops)
        if (SceneObject* o = top.get()) world_.destroyObject(o);
}

World::BuildScope::~BuildScope() {
    // Inner scopes deliver nothing; their objects stay in builtObjects_ until the outermost scope
    // ends.
    if (--world_.buildDepth_ > 0 || abandoned_) {
        if (abandoned_ && world_.buildDepth_ == 0) world_.builtObjects_.clear();
        return;
    }
    std::vector<SceneObject*> built = std::move(world_.builtObjects_);
    world_.builtObjects_.clear();
    // Cleared on all objects before the first hook, so a component added by a hook is handled by
    // adopt at once. The awoken_ test below then passes over it.
    for (SceneObject* o : built) o->hooksDeferred_ = false;
    // Every created hook first, then the enabled hooks; start runs later, before the first frame.
    for (SceneObject* o : built) {
        if (!o->life_->alive || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.awoken_ && o->activeInHierarchy_) {
                c.awoken_ = true;
                c.awake();
            }
        }
    }
    for (SceneObject* o : built) {
        if (!o->life_->alive || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && c.enabled_ && !c.enabledHookDelivered_ && o->activeInHierarchy_)
                world_.enableComponent(c);
        }
    }
}

void World::remove(SceneObject* object) {
    // Null, dead and already queued targets are ignored, so an object enters the queue at most
    // once.
    if (!object || object->removalPending_ || !object->life_->alive) return;
    object->removalPending_ = true;
    removeObjects_.emplace_back(object);
}

void World::remove(Component* component) {
    if (!component || component->removalPending_ || !component->life_->alive) return;
    component->removalPending_ = true;
    removeComponents_.emplace_back(component);
}

void World::carryOutRemovals() {
    // Removal hooks may queue further removals. Each batch is moved out before it is walked, and
    // the loop repeats until both queues stay empty.
    while (!removeObjects_.empty() || !removeComponents_.empty()) {
        auto components = std::move(removeComponents_);
        removeComponents_.clear();
        for (auto& c : components)
            if (Component* live = c.get()) destroyComponent(live);
        auto objects = std::move(removeObjects_);
        removeObjects_.clear();
        for (auto& o : objects)
            if (SceneObject* live = o.get()) destroyObject(live);
    }
    if (componentsHaveHoles_) {
        // Closing the gaps shifts later components, so all are renumbered: A, null, C becomes A,
        // C, and C's worldIndex_ goes from 2 to 1.
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
        componentsHaveHoles_ = false;
    }
}

void World::removeAll() {
    while (!roots_.empty()) destroyObject(&roots_.back()->object());
    carryOutRemovals();
}

void World::removeAllExceptKept() {
    // Collected first because destroyObject edits roots_, which would break a loop running over
    // it.
    std::vector<SceneObject*> doomed;
    for (Transform* root : roots_)
        if (!root->object().keepOnLoad_) doomed.push_back(&root->object());
    for (SceneObject* o : doomed)
        if (o->life_->alive) destroyObject(o);
    carryOutRemovals();
}

namespace {

void collectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) collectSubtree(c->object(), out);
}

}  // namespace

void World::destroyObject(SceneObject* object) {
    std::vector<SceneObject*> subtree;
    // Parents come before their children in this list, and the whole subtree gets onDisable before
    // any of it gets onRemove.
    collectSubtree(*object, subtree);
    for (SceneObject* o : subtree)
        for (auto& c : o->components_)
            if (c->enabledHookDelivered_) disableComponent(*c);
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) c.onRemove();
        }
    // Hooks may have added components or children; take the final set.
    subtree.clear();
    collectSubtree(*object, subtree);
    object->transform_.detachFromParent();
    rootChanged(*object);
    // rootChanged lists a detached child as a root, so the entry is taken out again here, before
    // the object is deleted.
    if (auto it = std::find(roots_.begin(), roots_.end(), &object->transform_); it != roots_.end())
        roots_.erase(it);
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            sequences_.stopOwnedBy(c.get());
            sequences_.stopOwnedBy(c->invokeOwner());
            c->life_->alive = false;
            // pendingStart_ holds plain pointers, so a queued component must leave it before its
            // memory goes.
            if (c->startQueued_) std::erase(pendingStart_, c.get());
            components_[c->worldIndex_] = nullptr;
            componentsHaveHoles_ = true;
        }
        o->life_->alive = false;
    }
    for (SceneObject* o : subtree) {
        // Read afresh for each object, since an earlier swap may have moved it. With 5 objects,
        // removing slot 1 puts the one from slot 4 there and sets its index to 1. This means
        // objects_ does not keep creation order.
        const size_t index = o->objectIndex_;
        std::swap(objects_[index], objects_.back());
        objects_[index]->objectIndex_ = index;
        objects_.pop_back();
    }
}

void World::destroyComponent(Component* c) {
    if (c->enabledHookDelivered_) disableComponent(*c);
    if (c->awoken_) c->onRemove();
    sequences_.stopOwnedBy(c);
    sequences_.stopOwnedBy(c->invokeOwner());
    c->life_->alive = false;
    if (c->startQueued_) std::erase(pendingStart_, c);
    components_[c->worldIndex_] = nullptr;
    componentsHaveHoles_ = true;
    // The object's own entry goes last, once the scheduler, the start queue and components_ have
    // let go of the component.
    auto& owned = c->object_->components_;
    owned.erase(std::find_if(owned.begin(), owned.end(), [c](auto& p) { return p.get() == c; }));
}

void World::runPendingStarts() {
    // Components queued by a start hook land in the emptied list and wait for the next call.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : pending) c->startQueued_ = false;
    for (Component* c : pending) {
        // One disabled since it was queued is passed over with started_ still false, so its next
        // enable queues it again.
        if (!c->life_->alive || c->started_ || !c->enabledHookDelivered_) continue;
        c->started_ = true;
        c->start();
    }
}

template <class Hook>
void World::forEachRunnable(Hook hook) {
    // Components are spread over the heap: fetch a few ahead so the walk is not a chain of misses.
    constexpr size_t kPrefetchAhead = 16;
    // The count is fixed up front, so components added by a hook wait for the next phase. Indexing
    // survives the list growing, but it must not be compacted during the walk, so hooks must not
    // call carryOutRemovals.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count && components_[i + kPrefetchAhead])
            __builtin_prefetch(components_[i + kPrefetchAhead]);
        Component* c = components_[i];
        if (c && c->started_ && c->enabledHookDelivered_) hook(*c);
    }
}

void World::runFixedUpdate() {
    forEachRunnable([](Component& c) { c.fixedUpdate(); });
}
void World::runUpdate() {
    forEachRunnable([](Component& c) { c.update(); });
}
void World::runLateUpdate() {
    forEachRunnable([](Component& c) { c.lateUpdate(); });
}

// Goes through the same filter as the frame phases, so disabled or not yet started components do
// not hear of it.
void World::sendApplicationPause(bool paused) {
    forEachRunnable([paused](Component& c) { c.onApplicationPause(paused); });
}
void World::sendApplicationQuit() {
    forEachRunnable([](Component& c) { c.onApplicationQuit(); });
}

SceneObject* World::findObject(std::string_view name) const {
    // With several matches the first in objects_ wins, which after removals need not be the
    // oldest.
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

SceneObject* World::findPath(std::string_view path) const {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    // For "/Level/Group/Enemy" the root name is "Level" and the rest is "Group/Enemy". Without a
    // slash, substr takes the whole path as the root name.
    const std::string_view rootName = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->object().name != rootName) continue;
        if (slash == std::string_view::npos) return &root->object();
        // When the rest of the path is not found under this root, the loop goes on to other roots
        // of the same name.
        if (Transform* t = root->find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

}  // namespace bw
