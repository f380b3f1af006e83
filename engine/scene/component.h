#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component_memory.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/time/sequence_scheduler.h"

namespace bw {

class SceneObject;
class Transform;
class Collider;
class LoadContext;
struct Collision;

// A behaviour attached to a scene object. The world calls its hooks in this order: awake (created,
// once, when the object is first active), onEnable, start (once, before its first frame update),
// fixedUpdate / update / lateUpdate while enabled and active, onDisable, onRemove.
class Component : public Object {
public:
    ~Component() override = default;
    static void* operator new(std::size_t size) { return allocateComponentMemory(size); }
    static void operator delete(void* block, std::size_t size) { freeComponentMemory(block, size); }

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // Timed sequences owned by this component: they end when it is removed or its object is
    // deactivated.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // Delayed calls in game time; by name they call the operation registered for this type.
    // They end when the component is removed (deactivation does not stop them).
    void invoke(std::function<void()> call, float delay);
    void invoke(const std::string& operation, float delay);
    void invokeRepeating(const std::string& operation, float delay, float interval);
    void cancelInvoke();
    void cancelInvoke(const std::string& operation);
    bool isInvoking(const std::string& operation) const;

    // Calls a registered operation of this component by name; false when it has none.
    [[nodiscard]] bool callOperation(std::string_view operation, const OperationArg& arg = {});

    // Scene data has just set this component's fields. Values the data may not hold (a negative
    // mass) fail the load here, with the file and the place, so the engine's BW_ASSERTs only ever
    // meet values set by code.
    virtual void checkLoadedFields(LoadContext& /*ctx*/) const {}

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onRemove() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

public:
    // Contact hooks, raised by the physics world.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

private:
    friend class World;
    friend class SceneObject;
    const void* invokeOwner() const { return &invokeTag_; }

    // Read on every frame walk: kept next to the vtable pointer, on the object's first cache line.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledHookDelivered_ = false;  // onEnable ran and onDisable has not
    char invokeTag_ = 0;
    SceneObject* object_ = nullptr;
    size_t worldIndex_ = 0;
    std::vector<std::pair<std::string, SequenceHandle>> invokes_;
};

}  // namespace bw
