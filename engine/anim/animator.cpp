/*
 * Connects the state machine, which decides what plays, to the pose, which writes it to the scene.
 * Each update binds the pose if needed, advances the machine, lets events call operations on the
 * object's components, and then applies the clips the machine reports. Calls that play a state or
 * set a parameter load the controller on first use, so they also work before awake. Unknown names
 * are warned about once and otherwise ignored.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/internal/animation_library.h"
#include "engine/anim/internal/log_text.h"
#include "engine/platform/base/frame_trace.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw {

using animlog::inQuotes;

void Animator::awake() {
    ensureController();
}

void Animator::onEnable() {
    restart();
}

// The binding is kept, so the rest values stay those found when it was made.
void Animator::restart() {
    if (pose_.bound()) pose_.restoreRest();
    machine_.reset();
}

void Animator::reset() {
    ensureController();
    restart();
}

void Animator::ensureController() {
    // The scene data is read only while there is no controller; changing the names later has no
    // effect on a loaded one.
    if (controller_) return;
    AnimationLibrary& library = AnimationLibrary::current();
    ControllerPtr controller;
    if (!controllerName.empty()) {
        controller = library.controller(controllerName);
    } else {
        std::vector<ClipPtr> found;
        for (const std::string& name : clips)
            if (ClipPtr clip = library.clip(name)) found.push_back(clip);
        controller =
            std::make_shared<const AnimatorController>(AnimatorController::fromClips(found));
    }
    if (controller && !defaultState.empty()) {
        // The library's controller is const and may be shared, so the default state is changed on
        // a copy.
        auto changed = std::make_shared<AnimatorController>(*controller);
        changed->defaultState = changed->stateIndex(defaultState);
        if (changed->defaultState < 0)
            Log::warning(inQuotes(object().path()) + ": no animation state " +
                         inQuotes(defaultState));
        controller = changed;
    }
    // If the library returned nothing, the controller stays unset and the next call tries again.
    if (controller) setController(controller);
}

// The machine restarts with the new parameters and default state. The channels refer to the old
// controller's clips, so they are dropped and found again at the next update.
void Animator::setController(ControllerPtr controller) {
    controller_ = std::move(controller);
    machine_.setController(controller_);
    pose_.unbind();
}

void Animator::rebind() {
    pose_.unbind();
}

void Animator::update() {
    if (!controller_) return;
    TraceScope trace("animation");
    if (!pose_.bound()) pose_.bind(object(), *controller_);
    const Time& time = engine().time();
    // A negative speed counts as zero, so time never runs backwards; transitions are still
    // evaluated then.
    const float seconds =
        (unscaledTime ? time.unscaledDeltaTime() : time.deltaTime()) * std::max(speed, 0.0f);
    machine_.advance(seconds, [this](const AnimationEvent& event) { return callEvent(event); });
    // An event may have disabled this animator, and a disabled one must not write its pose.
    if (!isActiveAndEnabled()) return;
    // Must precede apply(), while the channels still hold the previous frame's pose. One freeze
    // covers several interruptions, as nothing was written between them.
    if (machine_.interruptions() != interruptionsSeen_) {
        interruptionsSeen_ = machine_.interruptions();
        pose_.freeze();
    }
    float frozenWeight = 0;
    machine_.contributions(contributions_, frozenWeight);
    pose_.apply(contributions_, frozenWeight);
}

// Every component of the object hears the event, as a message would reach them all.
bool Animator::callEvent(const AnimationEvent& event) {
    // Collected first because an operation may add or remove components; those gone by their turn
    // are skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object().components()) receivers.emplace_back(c.get());
    bool handled = false;
    for (const Ref<Component>& receiver : receivers)
        if (Component* c = receiver.get())
            handled = c->callOperation(event.operation, event.arg) || handled;
    // insert() reports true only the first time, which limits the warning to once per operation
    // name.
    if (!handled && warned_.insert("event " + event.operation).second)
        Log::warning("Animation event " + inQuotes(event.operation) + " of " +
                     inQuotes(object().path()) + " found no component with that operation");
    // False makes the machine drop the step's remaining events and skip its transitions.
    return isActiveAndEnabled();
}

void Animator::play(const std::string& state) {
    playFrom(state, 0);
}

void Animator::playFrom(const std::string& state, float normalizedTime) {
    if (const int index = stateIndex(state); index >= 0) machine_.play(index, normalizedTime);
}

void Animator::crossFade(const std::string& state, float duration) {
    if (const int index = stateIndex(state); index >= 0) machine_.crossFade(index, duration);
}

int Animator::stateIndex(const std::string& state) {
    ensureController();
    const int index = controller_ ? controller_->stateIndex(state) : -1;
    if (index < 0 && warned_.insert("state " + state).second)
        Log::warning(inQuotes(object().path()) + " has no animation state " + inQuotes(state));
    return index;
}

void Animator::stop() {
    machine_.stop();
}

int Animator::parameterIndex(const std::string& name, ParameterType type) const {
    const int index = controller_ ? controller_->parameterIndex(name) : -1;
    // A parameter of another type is treated like a missing one: setFloat on an integer warns and
    // changes nothing.
    if (index >= 0 && controller_->parameters[size_t(index)].type == type) return index;
    if (warned_.insert("parameter " + name).second)
        Log::warning(inQuotes(object().path()) + " has no animation " +
                     std::string(enumName(type)) + " " + inQuotes(name));
    return -1;
}

void Animator::setBool(const std::string& name, bool value) {
    ensureController();
    if (int i = parameterIndex(name, ParameterType::Bool); i >= 0) machine_.setParameter(i, value);
}
void Animator::setInteger(const std::string& name, int value) {
    ensureController();
    if (int i = parameterIndex(name, ParameterType::Int); i >= 0)
        machine_.setParameter(i, float(value));
}
void Animator::setFloat(const std::string& name, float value) {
    ensureController();
    if (int i = parameterIndex(name, ParameterType::Float); i >= 0) machine_.setParameter(i, value);
}
// The trigger stays set over frames until a transition that tests it starts, resetTrigger() is
// called or the machine resets.
void Animator::setTrigger(const std::string& name) {
    ensureController();
    if (int i = parameterIndex(name, ParameterType::Trigger); i >= 0) machine_.setParameter(i, 1);
}
void Animator::resetTrigger(const std::string& name) {
    ensureController();
    if (int i = parameterIndex(name, ParameterType::Trigger); i >= 0) machine_.setParameter(i, 0);
}
// The getters are const and do not load the controller; without one they warn and return false or
// zero.
bool Animator::getBool(const std::string& name) const {
    const int i = parameterIndex(name, ParameterType::Bool);
    return i >= 0 && machine_.parameter(i) != 0;
}
int Animator::getInteger(const std::string& name) const {
    const int i = parameterIndex(name, ParameterType::Int);
    return i >= 0 ? int(machine_.parameter(i)) : 0;
}
float Animator::getFloat(const std::string& name) const {
    const int i = parameterIndex(name, ParameterType::Float);
    return i >= 0 ? machine_.parameter(i) : 0.0f;
}

bool Animator::hasParameter(const std::string& name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}
bool Animator::hasState(const std::string& name) const {
    return controller_ && controller_->stateIndex(name) >= 0;
}

// The view points into the controller's own string, so do not keep it after the controller is
// replaced.
std::string_view Animator::stateName() const {
    const int state = machine_.state();
    return state >= 0 ? std::string_view(controller_->states[size_t(state)].name)
                      : std::string_view();
}

// Animation events reach these operations too, as the animator is among its object's components; a
// clip can thus call play on its own animator.
BW_REFLECT(Animator) {
    type.field("controller", &Animator::controllerName);
    BW_FIELD(clips);
    BW_FIELD(defaultState);
    BW_FIELD(speed);
    BW_FIELD(unscaledTime);
    BW_OPERATION(play);
    BW_OPERATION(setTrigger);
    BW_OPERATION(stop);
    BW_OPERATION(reset);
}

}  // namespace bw
