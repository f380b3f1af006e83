/*
 * Handles the enabled switch, timed sequences and delayed calls of a component through its
 * object's world. Sequences are owned by the component itself and delayed calls by invokeOwner(),
 * so stopping one group leaves the other running. Calls made by name are also listed in invokes_,
 * so they can be cancelled or queried by that name.
 */
#include "engine/scene/component.h"

#include "engine/platform/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"

namespace bw {

Transform& Component::transform() const {
    return object_->transform();
}
const std::string& Component::name() const {
    return object_->name;
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before awake, on an inactive object or while hooks are deferred, only the flag changes.
    if (!awoken_ || !object_->activeInHierarchy() || object_->hooksDeferred_) return;
    // The disable path runs only if onEnable was delivered, so the two hooks stay paired.
    if (enabled)
        object_->world().enableComponent(*this);
    else if (enabledHookDelivered_)
        object_->world().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

// An inactive object gives a warning and an empty handle. The invoke calls have no such check.
SequenceHandle Component::startSequence(Sequence sequence) {
    if (!object_->activeInHierarchy()) {
        Log::warning("A timed sequence could not start: \"" + object_->path() + "\" is not active");
        return {};
    }
    return object_->world().sequences().start(std::move(sequence), this, life());
}

void Component::stopSequence(SequenceHandle handle) {
    object_->world().sequences().stop(handle);
}

void Component::stopAllSequences() {
    object_->world().sequences().stopOwnedBy(this);
}

namespace {

// Parameters are taken by value because the coroutine outlives the call that started it. A
// negative interval calls once; a delay of 2 with an interval of 0.5 calls at about 2, 2.5 and 3
// seconds, and so on until stopped.
Sequence delayedCall(float delay, float interval, std::function<void()> call) {
    co_await waitSeconds(delay);
    call();
    while (interval >= 0) {
        co_await waitSeconds(interval);
        call();
    }
}

}  // namespace

// This call has no name and is not listed in invokes_, so isInvoking does not see it and only the
// cancelInvoke without a name cancels it.
void Component::invoke(std::function<void()> call, float delay) {
    object_->world().sequences().start(delayedCall(delay, -1, std::move(call)), invokeOwner(),
                                       life());
}

void Component::invoke(const std::string& operation, float delay) {
    invokeRepeating(operation, delay, -1);
}

void Component::invokeRepeating(const std::string& operation, float delay, float interval) {
    // Finished calls are dropped here, so the list does not grow with every new one.
    std::erase_if(invokes_, [this](const auto& entry) {
        return !object_->world().sequences().isRunning(entry.second);
    });
    // The name is looked up each time the call fires, so a wrong name gives its warning then, not
    // when it is scheduled.
    auto call = [this, operation] {
        if (!callOperation(operation))
            Log::warning("No operation \"" + operation + "\" to call on \"" + object_->path() +
                         "\"");
    };
    invokes_.emplace_back(operation,
                          object_->world().sequences().start(delayedCall(delay, interval, call),
                                                             invokeOwner(), life()));
}

void Component::cancelInvoke() {
    object_->world().sequences().stopOwnedBy(invokeOwner());
    invokes_.clear();
}

// The same name may be scheduled several times; all of its calls are stopped.
void Component::cancelInvoke(const std::string& operation) {
    for (const auto& [name, handle] : invokes_)
        if (name == operation) object_->world().sequences().stop(handle);
    std::erase_if(invokes_, [&](const auto& entry) { return entry.first == operation; });
}

// Finished calls can stay listed until the next call by name, so the scheduler is asked as well.
bool Component::isInvoking(const std::string& operation) const {
    for (const auto& [name, handle] : invokes_)
        if (name == operation && object_->world().sequences().isRunning(handle)) return true;
    return false;
}

// A component whose type is not registered is treated like one without the operation.
bool Component::callOperation(std::string_view operation, const OperationArg& arg) {
    const TypeInfo* type = TypeRegistry::instance().typeOf(*this);
    const OperationInfo* op = type ? type->operation(operation) : nullptr;
    if (!op) return false;
    op->call(type->fromComponent(this), arg);
    return true;
}

}  // namespace bw
