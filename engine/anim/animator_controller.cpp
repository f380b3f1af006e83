/*
 * Finds parameters and states by name, giving -1 for an unknown one, and builds a controller from
 * a plain list of clips with one state for each clip that is not null.
 */
#include "engine/anim/animator_controller.h"

namespace bw {

int AnimatorController::parameterIndex(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

AnimatorController AnimatorController::fromClips(const std::vector<ClipPtr>& clips) {
    AnimatorController controller;
    for (const ClipPtr& clip : clips) {
        if (!clip) continue;
        const size_t slash = clip->name.find_last_of('/');
        AnimatorState state;
        // Clip "hero/walk" becomes state "walk". If "door/walk" is in the list too, both states
        // get that name and stateIndex() finds the earlier one.
        state.name = slash == std::string::npos ? clip->name : clip->name.substr(slash + 1);
        state.motions.push_back({clip, 0});
        controller.states.push_back(std::move(state));
    }
    return controller;
}

}  // namespace bw
