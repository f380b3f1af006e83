/*
 * Advances playback through a controller's states and reports which clips play with what weight.
 * Positions are counted in passes and never wrapped here, so 2.25 is a quarter into the third
 * pass. A step moves the source of a blend, then the current state, firing the events each passes,
 * and only then looks for one transition to start. Every jump raises the generation, by which a
 * running step notices that an event handler has changed the state and gives up.
 */
#include "engine/anim/animator_state_machine.h"

#include <algorithm>
#include <cmath>

namespace bw {

void AnimatorStateMachine::setController(ControllerPtr controller) {
    controller_ = std::move(controller);
    reset();
}

// The interruption count is not reset, so an owner comparing it with the last value it saw is not
// misled.
void AnimatorStateMachine::reset() {
    parameters_.clear();
    if (controller_)
        for (const AnimatorParameter& p : controller_->parameters)
            parameters_.push_back(p.defaultValue);
    // State -1 means nothing plays.
    restart(current_, controller_ ? controller_->defaultState : -1, 0);
    transitioning_ = false;
    stopped_ = false;
    ++generation_;
}

namespace {

bool hasState(const AnimatorController* controller, int state) {
    return controller && state >= 0 && size_t(state) < controller->states.size();
}

}  // namespace

void AnimatorStateMachine::play(int state, float normalizedTime) {
    BW_ASSERT(hasState(controller_.get(), state), "no state has this index");
    BW_ASSERT(std::isfinite(normalizedTime), "a pass position must be finite");
    restart(current_, state, normalizedTime);
    transitioning_ = false;
    stopped_ = false;
    ++generation_;
}

void AnimatorStateMachine::crossFade(int state, float duration, float normalizedTime) {
    BW_ASSERT(hasState(controller_.get(), state), "no state has this index");
    BW_ASSERT(std::isfinite(duration) && std::isfinite(normalizedTime),
              "a blend's length and pass position must be finite");
    startTransition(state, duration, normalizedTime);
}

void AnimatorStateMachine::setParameter(int index, float value) {
    BW_ASSERT(index >= 0 && size_t(index) < parameters_.size(), "no parameter has this index");
    BW_ASSERT(std::isfinite(value), "a parameter's value must be finite");
    const ParameterType type = controller_->parameters[size_t(index)].type;
    // Flags become exactly 0 or 1 and integers are rounded, so 2.6 is stored as 3.
    if (type == ParameterType::Bool || type == ParameterType::Trigger)
        value = value != 0 ? 1.0f : 0.0f;
    else if (type == ParameterType::Int)
        value = std::round(value);
    parameters_[size_t(index)] = value;
}

// Both positions start equal, so no span has been passed yet. The fresh mark lets the first step
// include its starting point, without which an event at time 0 would be missed.
void AnimatorStateMachine::restart(Playback& p, int state, double time) {
    p = Playback{state, time, time, true};
}

// The clips' lengths are averaged by weight: 1.0 s and 0.6 s at half each give 0.8 s. Blended
// clips thus share one pass position and stay in step. The fallback of 1 keeps step() from
// dividing by zero.
double AnimatorStateMachine::passLength(int state) const {
    const AnimatorState& s = controller_->states[size_t(state)];
    motionWeights(state, weights_);
    double length = 0;
    for (size_t i = 0; i < s.motions.size(); ++i)
        if (s.motions[i].clip) length += weights_[i] * s.motions[i].clip->duration();
    return length > 1e-6 ? length : 1.0;
}

// The first motion decides for the whole state.
bool AnimatorStateMachine::loops(int state) const {
    const AnimatorState& s = controller_->states[size_t(state)];
    return !s.motions.empty() && s.motions.front().clip && s.motions.front().clip->loop;
}

void AnimatorStateMachine::motionWeights(int state, std::vector<float>& out) const {
    const AnimatorState& s = controller_->states[size_t(state)];
    out.assign(s.motions.size(), 0.0f);
    if (s.motions.empty()) return;
    // Without a blend parameter only the first motion plays.
    if (s.blendParameter < 0 || s.motions.size() == 1) {
        out[0] = 1;
        return;
    }
    const float v = parameters_[size_t(s.blendParameter)];
    if (v <= s.motions.front().threshold) {
        out.front() = 1;
        return;
    }
    if (v >= s.motions.back().threshold) {
        out.back() = 1;
        return;
    }
    // With thresholds 0, 2 and 6, a value of 3 gives the third motion (3 - 2) / (6 - 2) = 0.25 and
    // the second 0.75. Equal neighbours cannot satisfy the test, so the division is never by zero.
    for (size_t i = 0; i + 1 < s.motions.size(); ++i) {
        const float a = s.motions[i].threshold, b = s.motions[i + 1].threshold;
        if (v >= a && v < b) {
            out[i + 1] = (v - a) / (b - a);
            out[i] = 1 - out[i + 1];
            return;
        }
    }
}

void AnimatorStateMachine::step(Playback& p, double seconds) {
    p.previous = p.time;
    if (p.state < 0) return;
    const float speed = std::max(controller_->states[size_t(p.state)].speed, 0.0f);
    // 0.1 s at speed 2 in a pass of 0.8 s moves the position by 0.25.
    p.time += seconds * speed / passLength(p.state);
}

// The span excludes its start, except on the first step, and includes its end, so an event on the
// border of two steps fires once.
bool AnimatorStateMachine::fireEvents(Playback& p, const EventSink& onEvent, uint64_t generation) {
    // While the position does not move, the fresh mark stays for the first step that does.
    if (p.state < 0 || p.time <= p.previous) return true;
    const bool inclusive = p.fresh;
    p.fresh = false;
    const AnimatorState& s = controller_->states[size_t(p.state)];
    motionWeights(p.state, weights_);
    passed_.clear();
    for (size_t m = 0; m < s.motions.size(); ++m) {
        const AnimationClip* clip = s.motions[m].clip.get();
        // A motion without weight is not heard, so its events stay silent.
        if (!clip || weights_[m] <= 0) continue;
        for (const AnimationEvent& e : clip->events) {
            // For an event at 0.25 and a step from 1.0 to 2.5, first is floor(0.75) + 1 = 1 and
            // last is floor(2.25) = 2: it fires at 1.25 and 2.25.
            const double at = double(e.time) / clip->duration();
            // The passes k whose instant at + k lies in the stepped span.
            double first = inclusive ? std::ceil(p.previous - at) : std::floor(p.previous - at) + 1;
            double last = std::floor(p.time - at);
            // A clip that does not loop has only pass 0, however far the position runs on.
            if (!clip->loop) {
                first = std::max(first, 0.0);
                last = std::min(last, 0.0);
            }
            for (double k = first; k <= last; ++k) passed_.push_back({at + k, &e});
        }
    }
    // Events of several motions are merged by position; ties keep the order of motions and of the
    // clip's list.
    std::stable_sort(passed_.begin(), passed_.end(),
                     [](const Passed& a, const Passed& b) { return a.at < b.at; });
    // Copied: an event may start another step's worth of work on this machine.
    const std::vector<Passed> passed = passed_;
    for (const Passed& e : passed)
        if (!onEvent(*e.event) || generation != generation_) return false;
    return true;
}

void AnimatorStateMachine::advance(float seconds, const EventSink& onEvent) {
    if (!controller_) return;
    // Taken before any event fires, so a jump made by a handler shows as a difference.
    const uint64_t generation = generation_;
    if (!stopped_ && seconds > 0) {
        // The source keeps playing and firing during a blend, unless it has been replaced by a
        // frozen pose.
        if (transitioning_ && source_.state >= 0) {
            step(source_, seconds);
            if (!fireEvents(source_, onEvent, generation)) return;
        }
        step(current_, seconds);
        if (!fireEvents(current_, onEvent, generation)) return;
        if (transitioning_) {
            // Blending runs in seconds and ignores the states' own speeds.
            blendElapsed_ += seconds;
            if (blendElapsed_ >= blendDuration_) transitioning_ = false;
        }
    } else {
        // Empties the span, so a looping state does not meet the same exit time again while no
        // time passes.
        current_.previous = current_.time;
    }
    // Also reached when stopped, which is how a transition can end the stop.
    evaluateTransitions();
}

// An empty list holds.
bool AnimatorStateMachine::conditionsHold(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        const float v = parameters_[size_t(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::IsSet:
                holds = v != 0;
                break;
            case ConditionMode::IsNotSet:
                holds = v == 0;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
            case ConditionMode::Equals:
                // Both sides are rounded, so a float of 1.6 equals a threshold of 2.
                holds = std::lround(v) == std::lround(c.threshold);
                break;
            case ConditionMode::NotEquals:
                holds = std::lround(v) != std::lround(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// A looping state meets an exit time below 1 once per pass, as its position crosses it; otherwise
// the position must have reached it.
bool AnimatorStateMachine::exitTimeReached(const AnimatorTransition& t) const {
    const double exit = *t.exitTime;
    // With an exit at 0.75, a step from 1.7 to 1.8 goes from floor(0.95) = 0 to floor(1.05) = 1
    // and counts. If the conditions fail on that step, the transition waits for the next pass.
    if (loops(current_.state) && exit < 1)
        return std::floor(current_.time - exit) > std::floor(current_.previous - exit);
    return current_.time >= exit;
}

void AnimatorStateMachine::evaluateTransitions() {
    // The first transition that fits is taken, and at most one per advance.
    for (const AnimatorTransition& t : controller_->transitions) {
        // Only transitions from any state can interrupt a blend. During one the current state is
        // already the destination, so without toSelf it is not started again.
        if (t.from == AnimatorTransition::kAnyState) {
            if (!t.toSelf && t.to == current_.state) continue;
        } else if (transitioning_ || t.from != current_.state) {
            continue;
        }
        if (t.exitTime && (current_.state < 0 || !exitTimeReached(t))) continue;
        if (!conditionsHold(t)) continue;
        // Triggers are used up only by the transition taken; one that was rejected leaves them
        // set.
        for (const TransitionCondition& c : t.conditions)
            if (controller_->parameters[size_t(c.parameter)].type == ParameterType::Trigger)
                parameters_[size_t(c.parameter)] = 0;
        startTransition(t.to, t.duration, t.offset);
        return;
    }
}

void AnimatorStateMachine::startTransition(int to, float duration, float offset) {
    // Without a duration or a state to blend from, this is a plain jump.
    if (duration <= 0 || current_.state < 0) {
        restart(current_, to, offset);
        transitioning_ = false;
    } else {
        if (transitioning_) {
            // Two states being mixed cannot serve as one source. The -1 stands for a frozen pose,
            // and the count tells the owner to capture it.
            source_.state = -1;
            ++interruptions_;
        } else {
            // Copied before restart() overwrites the current playback.
            source_ = current_;
        }
        restart(current_, to, offset);
        transitioning_ = true;
        blendElapsed_ = 0;
        blendDuration_ = duration;
    }
    stopped_ = false;
    ++generation_;
}

void AnimatorStateMachine::contributions(std::vector<ClipContribution>& out,
                                         float& frozenPoseWeight) const {
    out.clear();
    frozenPoseWeight = 0;
    if (!controller_ || current_.state < 0) return;
    // The duration is above zero whenever a blend runs. After 0.5 s of 2 s, the destination has
    // 0.25 and the source or frozen pose 0.75.
    const float blend =
        transitioning_ ? float(std::clamp(blendElapsed_ / blendDuration_, 0.0, 1.0)) : 1.0f;
    auto add = [&](const Playback& p, float weight) {
        if (weight <= 0) return;
        const AnimatorState& s = controller_->states[size_t(p.state)];
        motionWeights(p.state, weights_);
        for (size_t m = 0; m < s.motions.size(); ++m)
            if (const AnimationClip* clip = s.motions[m].clip.get(); clip && weights_[m] > 0)
                out.push_back({clip, clip->clipTime(p.time), weights_[m] * weight});
    };
    // The destination comes first, which decides ties between flags when both sides have equal
    // shares.
    add(current_, blend);
    if (!transitioning_) return;
    if (source_.state >= 0)
        add(source_, 1 - blend);
    else
        frozenPoseWeight = 1 - blend;
}

}  // namespace bw
