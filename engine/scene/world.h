#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component_cast.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class SequenceScheduler;

// Every live scene object, and the lifecycle that drives their components. The frame order lives in
// Engine; World runs each of its component phases.
class World {
public:
    explicit World(SequenceScheduler& sequences);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active root object. Hooks of components added to it run as they are added.
    SceneObject* createObject(std::string name, Transform* parent = nullptr);

    // Removal is carried out at the end of the frame; until then the target stays usable.
    void remove(SceneObject* object);
    void remove(Component* component);
    void carryOutRemovals();
    // Removes every object not kept on load, at once (scene change).
    void removeAllExceptKept();
    // Removes every object with its removal hooks (the engine is ending), so listeners of static
    // events unsubscribe as they do on a scene change.
    void removeAll();

    // Component phases of a frame.
    void runPendingStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();

    // Look-ups. Only objects active in the hierarchy are seen unless asked otherwise.
    SceneObject* findObject(std::string_view name) const;
    // A root object by path ("Level/Group 1/Enemy").
    SceneObject* findPath(std::string_view path) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && (includeInactive || c->object().activeInHierarchy()))
                if (auto* t = cachedCast<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && (includeInactive || c->object().activeInHierarchy()))
                if (auto* t = cachedCast<T>(c)) out.push_back(t);
        return out;
    }

    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    SequenceScheduler& sequences() const { return sequences_; }

    // Building a scene or template: objects and components made inside the scope get no hooks
    // until the scope ends; then every created hook runs before any enabled-and-started work.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        // Drops everything built so far without running a hook (a failed load).
        void abandon();

    private:
        World& world_;
        size_t firstObject_;
        bool abandoned_ = false;
    };

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    void adopt(SceneObject* object, Component* component);
    void activationChanged(SceneObject& object, bool nowActive);
    void deliverActivation(SceneObject& object, bool nowActive);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void queueStart(Component& c);
    void rootChanged(SceneObject& object);
    void destroyObject(SceneObject* object);
    void destroyComponent(Component* component);
    template <class Hook>
    void forEachRunnable(Hook hook);

    SequenceScheduler& sequences_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where removed
    std::vector<Transform*> roots_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<SceneObject>> removeObjects_;
    std::vector<Ref<Component>> removeComponents_;
    int buildDepth_ = 0;
    std::vector<SceneObject*> builtObjects_;
    bool componentsHaveHoles_ = false;
};

}  // namespace bw
