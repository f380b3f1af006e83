#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_pose.h"
#include "engine/anim/animator_state_machine.h"
#include "engine/scene/component.h"

namespace bw {

// Plays clips on its object and the objects below it, driven by a state machine from data
// (content/animations/controllers) or, for props and UI, by a plain list of clips that play when
// asked. It advances in its update hook, in game time or in unscaled time; events call the named
// operation on every component of its object that has it.
//
// Disabling and enabling it (or reset()) starts over: the default state from its start, the
// parameters at their defaults, every animated value back at rest.
class Animator : public Component {
public:
    std::string controllerName;      // scene data "controller"
    std::vector<std::string> clips;  // scene data: used when there is no controller
    std::string defaultState;        // scene data: instead of the controller's (clips: none)
    float speed = 1;                 // scene data; multiplies every state's speed
    bool unscaledTime = false;       // scene data; may be switched at any time

    // A state by name, from a pass position (0 is its start); jumps without a blend.
    void play(const std::string& state);
    void playFrom(const std::string& state, float normalizedTime);
    void crossFade(const std::string& state, float duration);
    // Holds the current pose: no time passes and no event fires until a transition or a play.
    void stop();
    void reset();

    void setBool(const std::string& name, bool value);
    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool getBool(const std::string& name) const;
    int getInteger(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool hasParameter(const std::string& name) const;
    bool hasState(const std::string& name) const;

    // The state playing, or being blended into; empty when none.
    std::string_view stateName() const;
    bool isInState(std::string_view state) const { return stateName() == state; }
    bool isInTransition() const { return machine_.inTransition(); }
    bool isStopped() const { return machine_.stopped(); }
    // Passes of the current state so far (1.5: half way through its second pass).
    float normalizedTime() const { return float(machine_.normalizedTime()); }

    // A controller made by code, replacing the one named in data.
    void setController(ControllerPtr controller);
    const AnimatorController* controller() const { return machine_.controller(); }
    const AnimatorStateMachine& stateMachine() const { return machine_; }
    // Finds the animated objects again (after the bones below it were rebuilt).
    void rebind();

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void ensureController();
    bool callEvent(const AnimationEvent& event);
    int parameterIndex(const std::string& name, ParameterType type) const;
    int stateIndex(const std::string& state);
    void restart();

    AnimatorStateMachine machine_;
    AnimationPose pose_;
    ControllerPtr controller_;
    std::vector<ClipContribution> contributions_;
    uint64_t interruptionsSeen_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace bw
