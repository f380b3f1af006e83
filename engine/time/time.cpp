/*
 * Turns each frame's real duration into clamped real time, scaled game time and a debt of game
 * time that physics pays off in fixed steps. Call beginFrame once per frame, then takeFixedStep
 * until it returns false.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace bw {

void Time::setTimeScale(float scale) {
    timeScale_ = std::max(scale, 0.0f);
}

void Time::setFixedDeltaTime(float step) {
    if (step > 0) fixedDeltaTime_ = step;
}

void Time::setMaximumDeltaTime(float cap) {
    if (cap > 0) maximumDeltaTime_ = cap;
}

void Time::beginFrame(float realDelta) {
    // With a cap of 0.25, a 2 s hitch advances both clocks as if it took 0.25 s.
    unscaledDeltaTime_ = std::clamp(realDelta, 0.0f, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    owedToPhysics_ += deltaTime_;
    ++frameCount_;
}

bool Time::takeFixedStep() {
    if (timeScale_ == 0 || owedToPhysics_ + kTimeTolerance < fixedDeltaTime_) return false;
    // The tolerance can grant a step slightly early; the debt then stops at 0 instead of going
    // negative.
    owedToPhysics_ = std::max(owedToPhysics_ - fixedDeltaTime_, 0.0);
    fixedTime_ += fixedDeltaTime_;
    return true;
}

}  // namespace bw
