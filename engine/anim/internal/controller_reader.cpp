/*
 * Builds an AnimatorController from JSON, turning the names used in the data into indices into the
 * controller's own lists. The order of reading therefore matters: parameters come first because
 * blend states and conditions look them up, and states come before the default state and the
 * transitions that refer to them. readController runs these steps, and the helpers fill elements
 * of the controller while searching the lists already finished. Clips are found through the
 * caller's ClipLookup. Errors go to the LoadContext, and the controller is returned even then,
 * possibly incomplete.
 */
#include <algorithm>

#include "engine/anim/internal/animation_readers.h"
#include "engine/anim/internal/read_helpers.h"

namespace bw {
namespace {

using animdata::readOptional;

// "name": "bool" or "name": {"type": "int", "default": -1}
void readParameters(const Json& json, AnimatorController& out, LoadContext& ctx) {
    if (!json.is_object()) return ctx.fail("expected an object of parameter names and types");
    for (const auto& [name, value] : json.items()) {
        JsonPathScope at(ctx, name);
        AnimatorParameter parameter;
        parameter.name = name;
        if (value.is_object()) {
            animdata::rejectUnknownKeys(value, {"type", "default"}, ctx);
            readOptional(value, "type", parameter.type, ctx);
            // Defaults are held as numbers whatever the type, so true is stored as 1 and false as
            // 0; anything else goes through the ordinary number path.
            if (value.contains("default") && value["default"].is_boolean())
                parameter.defaultValue = value["default"].get<bool>() ? 1.0f : 0.0f;
            else
                readOptional(value, "default", parameter.defaultValue, ctx);
        } else {
            // The short form: the value is itself the type, and the default keeps its initial
            // value.
            FieldCodec<ParameterType>::read(parameter.type, value, ctx);
        }
        out.parameters.push_back(std::move(parameter));
    }
}

// `state` is an element of `controller`, which serves here only for looking up parameters, so
// those must have been read before.
void readState(const Json& json, AnimatorState& state, const AnimatorController& controller,
               const ClipLookup& clips, LoadContext& ctx) {
    if (!json.is_object()) return ctx.fail("expected a state object");
    animdata::rejectUnknownKeys(json, {"clip", "speed", "blend", "clips"}, ctx);
    readOptional(json, "speed", state.speed, ctx);
    // Reports a bad or unknown name and returns null. The callers store that null in the state's
    // motions all the same, so only the context tells that the state is unusable.
    auto clipNamed = [&](const Json& name) -> ClipPtr {
        if (!name.is_string()) {
            ctx.fail("expected a clip name");
            return nullptr;
        }
        ClipPtr clip = clips(name.get<std::string>());
        if (!clip) ctx.fail("unknown clip \"" + name.get<std::string>() + "\"");
        return clip;
    };
    // Equal means both keys are there or neither is, and each of those is an error.
    if (json.contains("clip") == json.contains("blend"))
        return ctx.fail("a state has a \"clip\", or a \"blend\" parameter with \"clips\"");
    if (json.contains("clip")) {
        JsonPathScope at(ctx, std::string("clip"));
        // A lone clip is a list of one motion whose threshold is 0, with blendParameter left
        // alone.
        state.motions.push_back({clipNamed(json["clip"]), 0});
        return;
    }
    std::string parameter;
    readOptional(json, "blend", parameter, ctx);
    state.blendParameter = controller.parameterIndex(parameter);
    // The sign is tested first because a name that is not found gives a negative index, which must
    // not reach the lookup of the type.
    if (state.blendParameter < 0 ||
        controller.parameters[size_t(state.blendParameter)].type != ParameterType::Float) {
        JsonPathScope at(ctx, std::string("blend"));
        return ctx.fail("expected the name of a float parameter");
    }
    JsonPathScope at(ctx, std::string("clips"));
    const Json list = json.contains("clips") ? json["clips"] : Json();
    if (!list.is_array() || list.empty()) return ctx.fail("expected a list of [clip, threshold]");
    for (size_t i = 0; i < list.size(); ++i) {
        JsonPathScope item(ctx, i);
        if (!list[i].is_array() || list[i].size() != 2 || !list[i][1].is_number())
            return ctx.fail("expected [clip, threshold]");
        StateMotion motion{clipNamed(list[i][0]), list[i][1].get<float>()};
        // Thresholds must rise strictly: 0, 0.5, 1 passes but 0, 0.5, 0.5 fails. No two neighbours
        // are then equal, so the gap between them is never zero.
        if (!state.motions.empty() && motion.threshold <= state.motions.back().threshold)
            return ctx.fail("thresholds must rise");
        state.motions.push_back(std::move(motion));
    }
}

// ["bladeMode"], ["bladeMode", "==", false], ["taunt", "==", 2], ["Blend", ">", 0.5]
void readCondition(const Json& json, TransitionCondition& out, const AnimatorController& controller,
                   LoadContext& ctx) {
    // The size is checked before json[0] is touched, which keeps an empty list from being indexed.
    // Two elements, a name and an operator without a value, fail too.
    if (!json.is_array() || (json.size() != 1 && json.size() != 3) || !json[0].is_string())
        return ctx.fail("expected [parameter] or [parameter, operator, value]");
    out.parameter = controller.parameterIndex(json[0].get<std::string>());
    if (out.parameter < 0)
        return ctx.fail("unknown parameter \"" + json[0].get<std::string>() + "\"");
    const ParameterType type = controller.parameters[size_t(out.parameter)].type;
    // Bools and triggers can both be tested by name alone, but only a bool may also be compared
    // with true or false.
    const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
    if (json.size() == 1) {
        if (!flag) return ctx.fail("a number parameter needs an operator and a value");
        out.mode = ConditionMode::IsSet;
        return;
    }
    const std::string op = json[1].is_string() ? json[1].get<std::string>() : "";
    if (flag) {
        if (type == ParameterType::Bool && (op == "==" || op == "!=") && json[2].is_boolean()) {
            // Folds the four spellings into two modes. For ["bladeMode", "!=", false] both sides
            // of the outer comparison are false, so they agree and the mode is IsSet; for "=="
            // with false they differ, which gives IsNotSet.
            out.mode = (json[2].get<bool>() == (op == "==")) ? ConditionMode::IsSet
                                                             : ConditionMode::IsNotSet;
            return;
        }
        return ctx.fail("a bool is tested with [name] or [name, \"==\", true or false]");
    }
    if (!json[2].is_number()) return ctx.fail("expected a number to compare with");
    out.threshold = json[2].get<float>();
    // Equality is kept for ints, so ["taunt", "==", 2] is accepted and ["Blend", "==", 0.5] fails,
    // while ">" and "<" work for both number types.
    if (op == ">")
        out.mode = ConditionMode::Greater;
    else if (op == "<")
        out.mode = ConditionMode::Less;
    else if (op == "==" && type == ParameterType::Int)
        out.mode = ConditionMode::Equals;
    else if (op == "!=" && type == ParameterType::Int)
        out.mode = ConditionMode::NotEquals;
    else
        ctx.fail("expected \">\" or \"<\" (and for whole numbers \"==\" or \"!=\")");
}

void readTransition(const Json& json, AnimatorTransition& out, const AnimatorController& controller,
                    LoadContext& ctx) {
    if (!json.is_object()) return ctx.fail("expected a transition object");
    animdata::rejectUnknownKeys(
        json, {"from", "to", "when", "exitTime", "duration", "offset", "toSelf"}, ctx);
    // Finds the index of the state named under `key`. "*" stands for any state only where
    // `anyAllowed` is set, so in "to" it is looked up like any other name. After a failure the
    // result is a mere filler, 0 for a missing key or negative for an unknown name, and must not
    // be used as a state.
    auto stateAt = [&](const char* key, bool anyAllowed) {
        JsonPathScope at(ctx, std::string(key));
        std::string name;
        if (!json.contains(key)) {
            ctx.fail("missing");
            return 0;
        }
        FieldCodec<std::string>::read(name, json[key], ctx);
        if (anyAllowed && name == "*") return AnimatorTransition::kAnyState;
        const int index = controller.stateIndex(name);
        if (index < 0) ctx.fail("unknown state \"" + name + "\"");
        return index;
    };
    out.from = stateAt("from", true);
    out.to = stateAt("to", false);
    if (json.contains("exitTime")) {
        // Read into a local and assigned only when the key is present, so that the check at the
        // end can tell whether an exit time was given.
        float exitTime = 1;
        readOptional(json, "exitTime", exitTime, ctx);
        out.exitTime = exitTime;
    }
    readOptional(json, "duration", out.duration, ctx);
    readOptional(json, "offset", out.offset, ctx);
    readOptional(json, "toSelf", out.toSelf, ctx);
    if (json.contains("when")) {
        JsonPathScope at(ctx, std::string("when"));
        const Json& list = json["when"];
        if (!list.is_array()) return ctx.fail("expected a list of conditions");
        for (size_t i = 0; i < list.size(); ++i) {
            JsonPathScope item(ctx, i);
            readCondition(list[i], out.conditions.emplace_back(), controller, ctx);
        }
    }
    // An empty "when" list counts as no conditions. With no exit time either, nothing would ever
    // say when to leave the state.
    if (out.conditions.empty() && !out.exitTime)
        ctx.fail("a transition needs conditions (\"when\") or an \"exitTime\"");
}

}  // namespace

AnimatorController readController(const Json& json, std::string name, const ClipLookup& clips,
                                  LoadContext& ctx) {
    AnimatorController controller;
    controller.name = std::move(name);
    if (!json.is_object()) {
        ctx.fail("expected a controller object");
        return controller;
    }
    animdata::rejectUnknownKeys(json, {"parameters", "default", "states", "transitions"}, ctx);
    if (json.contains("parameters")) {
        JsonPathScope at(ctx, std::string("parameters"));
        readParameters(json["parameters"], controller, ctx);
    }
    {
        // The braces end this scope, so that "states" is off the error path before the default and
        // the transitions are read.
        JsonPathScope at(ctx, std::string("states"));
        const Json states = json.contains("states") ? json["states"] : Json();
        if (!states.is_object() || states.empty()) {
            ctx.fail("expected an object of states by name");
            return controller;
        }
        // Adds every state before reading the details of the first, so the list does not grow
        // while readState holds a reference into it.
        for (const auto& [stateName, value] : states.items())
            controller.states.push_back(AnimatorState{stateName, 1, {}, -1});
        // Counts along with the second walk, which visits the unchanged object in the same order
        // as the first, so each value meets the state of its own name.
        size_t i = 0;
        for (const auto& [stateName, value] : states.items()) {
            JsonPathScope item(ctx, stateName);
            readState(value, controller.states[i++], controller, clips, ctx);
        }
    }
    // Without a "default" key the controller starts in the first state as the object is walked.
    controller.defaultState = 0;
    if (json.contains("default")) {
        std::string defaultName;
        readOptional(json, "default", defaultName, ctx);
        controller.defaultState = controller.stateIndex(defaultName);
        if (controller.defaultState < 0) {
            JsonPathScope at(ctx, std::string("default"));
            ctx.fail("unknown state \"" + defaultName + "\"");
        }
    }
    if (json.contains("transitions")) {
        JsonPathScope at(ctx, std::string("transitions"));
        const Json& list = json["transitions"];
        if (!list.is_array()) {
            ctx.fail("expected a list of transitions");
            return controller;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            JsonPathScope item(ctx, i);
            // The new transition lives in the controller that is passed along with it;
            // readTransition only searches the states and parameters, which are complete by now.
            readTransition(list[i], controller.transitions.emplace_back(), controller, ctx);
        }
    }
    return controller;
}

}  // namespace bw
