#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/platform/base/assert.h"

namespace bw {

// A clip's share of the pose: where it is and how much it counts.
struct ClipContribution {
    const AnimationClip* clip = nullptr;
    float time = 0;
    float weight = 0;
};

// The running side of an AnimatorController: parameter values, the state playing, the transition
// blending into it, time, and the events passed. Knows nothing of scene objects.
//
// Time is kept per state as a pass position: 1 is one full pass of its clip (the speed-weighted
// length of a blend). An event is passed when the pass position crosses it: once per pass of a
// looping clip, once for a clip that plays once, however the frame steps fall.
class AnimatorStateMachine {
public:
    void setController(ControllerPtr controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // The default state from its start, every parameter at its default.
    void reset();
    // States and parameters are the controller's indices (BW_ASSERT); times are finite.
    // Jumps to a state (no blend), at a pass position.
    void play(int state, float normalizedTime = 0);
    // Blends into a state over `duration` seconds, from a blended pose if one is under way.
    void crossFade(int state, float duration, float normalizedTime = 0);
    // Holds the pose where it is: no time passes and no event fires until a transition or play.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

    float parameter(int index) const {
        BW_ASSERT(index >= 0 && size_t(index) < parameters_.size(), "no parameter has this index");
        return parameters_[size_t(index)];
    }
    void setParameter(int index, float value);

    // Called for each event passed, in time order. Returning false drops the rest of the step
    // (the animator has gone or changed its state meanwhile).
    using EventSink = std::function<bool(const AnimationEvent&)>;
    void advance(float seconds, const EventSink& onEvent);

    // The clips that make up the pose now; what is left of the weight belongs to the pose the
    // last interrupted blend started from.
    void contributions(std::vector<ClipContribution>& out, float& frozenPoseWeight) const;
    // Weights of a state's clips at the current parameter values (1D blend).
    void motionWeights(int state, std::vector<float>& out) const;

    // The state playing, or being blended into; -1 for none.
    int state() const { return current_.state; }
    bool inTransition() const { return transitioning_; }
    double normalizedTime() const { return current_.time; }
    // Raised each time a blend starts from a blended pose, which the caller then freezes.
    uint64_t interruptions() const { return interruptions_; }

private:
    struct Playback {
        int state = -1;
        double time = 0;
        double previous = 0;
        bool fresh = true;  // events at its starting position have yet to fire
    };
    void restart(Playback& p, int state, double time);
    void step(Playback& p, double seconds);
    bool fireEvents(Playback& p, const EventSink& onEvent, uint64_t generation);
    double passLength(int state) const;
    bool loops(int state) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimeReached(const AnimatorTransition& t) const;
    void evaluateTransitions();
    void startTransition(int to, float duration, float offset);

    ControllerPtr controller_;
    std::vector<float> parameters_;
    Playback current_, source_;  // source_: the state being left (-1: a frozen pose)
    bool transitioning_ = false;
    double blendElapsed_ = 0, blendDuration_ = 0;
    bool stopped_ = false;
    uint64_t generation_ = 0;  // changes whenever the state is changed from outside a step
    uint64_t interruptions_ = 0;
    mutable std::vector<float> weights_;
    struct Passed {
        double at;
        const AnimationEvent* event;
    };
    std::vector<Passed> passed_;
};

}  // namespace bw
