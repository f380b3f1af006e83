#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/enum_names.h"

namespace bw {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { IsSet, IsNotSet, Greater, Less, Equals, NotEquals };

struct TransitionCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::IsSet;
    float threshold = 0;
};

// A clip of a state; in a blend state, the parameter value at which it plays alone.
struct StateMotion {
    ClipPtr clip;
    float threshold = 0;
};

// A state plays one clip, or blends its clips by a float parameter (1D blend).
struct AnimatorState {
    std::string name;
    float speed = 1;
    std::vector<StateMotion> motions;  // blend states: in threshold order
    int blendParameter = -1;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    // Pass position of the source state (1 = its end) from which the transition may start.
    std::optional<float> exitTime;
    float duration = 0;   // seconds of blending
    float offset = 0;     // pass position the destination starts at
    bool toSelf = false;  // transitions from any state: may restart the current state
};

// A state machine in data: parameters, states and the transitions between them.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in order
    int defaultState = -1;                        // none: nothing plays until asked

    int parameterIndex(std::string_view parameterName) const;
    int stateIndex(std::string_view stateName) const;
    // A state per clip, named by the clip's file name, and no default: props and UI that only
    // play a clip when told.
    static AnimatorController fromClips(const std::vector<ClipPtr>& clips);
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace bw

BW_ENUM_NAMES(bw::ParameterType, {bw::ParameterType::Float, "float"},
              {bw::ParameterType::Int, "int"}, {bw::ParameterType::Bool, "bool"},
              {bw::ParameterType::Trigger, "trigger"});
