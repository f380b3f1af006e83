#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace bw {

class World;

// A named node of the scene tree: tag, layer, activation, a transform and components.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    // 0 to 31 (BW_ASSERT); past the ends, layer 0.
    void setLayer(int layer);
    bool compareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Survives scene loads (with its children) from now on.
    void keepOnLoad();
    bool keptOnLoad() const;

    // Adds a component; its created and enabled hooks run at once when the object is active.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = cachedCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = cachedCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, self included; inactive descendants only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        return findInChildren<T>(*this, includeInactive);
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* getComponentInParent(bool includeSelf = true) {
        for (Transform* t = includeSelf ? &transform_ : transform_.parent(); t; t = t->parent())
            if (T* c = t->object().getComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    SceneObject* parentObject() const {
        return transform_.parent() ? &transform_.parent()->object() : nullptr;
    }
    // Slash-separated names from the root ("Level/Group 1/Enemy").
    std::string path() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    template <class T>
    static T* findInChildren(SceneObject& o, bool includeInactive) {
        if (!includeInactive && !o.activeInHierarchy_) return nullptr;
        if (T* c = o.getComponent<T>()) return c;
        for (Transform* child : o.transform_.children())
            if (T* c = findInChildren<T>(child->object(), includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    static void collectInChildren(SceneObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (T* c : o.getComponents<T>()) out.push_back(c);
        for (Transform* child : o.transform_.children())
            collectInChildren<T>(child->object(), includeInactive, out);
    }
    // Called by the transform after a parent change, with the activation before the change.
    void hierarchyChanged(bool wasActiveInHierarchy);
    void refreshActivation();

    World& world_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the world when the object enters it
    bool keepOnLoad_ = false;
    bool hooksDeferred_ = false;  // while a scene or template is being built
    size_t objectIndex_ = 0;
};

}  // namespace bw
