/*
 * Turns each frame's real length into capped real time, scaled game time and a debt of game time
 * owed to physics. `beginFrame` adds to that debt; `takeFixedStep` then pays it off one fixed step
 * per call, and the rest waits for later frames. A new time scale or hit-stop changes `deltaTime_`
 * only from the next `beginFrame` on.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/base/assert.h"

namespace bw {

void Time::setTimeScale(float scale) {
    BW_ASSERT(std::isfinite(scale), "the time scale must be a finite number");
    timeScale_ = std::max(scale, 0.0f);
}

void Time::hitStop(float realSeconds, float factor) {
    BW_ASSERT(std::isfinite(realSeconds) && std::isfinite(factor),
              "a hit-stop needs a finite length and factor");
    if (realSeconds <= 0) return;
    factor = std::clamp(factor, 0.0f, 1.0f);
    // With no hit-stop running, the stored factor is a leftover and must not weigh in.
    hitStopFactor_ = hitStopLeft_ > 0 ? std::min(hitStopFactor_, factor) : factor;
    hitStopLeft_ = std::max(hitStopLeft_, realSeconds);
}

void Time::setFixedDeltaTime(float step) {
    BW_ASSERT(std::isfinite(step), "the fixed step must be a finite number of seconds");
    if (step > 0) fixedDeltaTime_ = step;
}

void Time::setMaximumDeltaTime(float cap) {
    BW_ASSERT(std::isfinite(cap), "the longest frame step must be a finite number of seconds");
    if (cap > 0) maximumDeltaTime_ = cap;
}

void Time::beginFrame(float realDelta) {
    BW_ASSERT(std::isfinite(realDelta), "a frame must take a finite number of seconds");
    unscaledDeltaTime_ = std::clamp(realDelta, 0.0f, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    if (hitStopLeft_ > 0) {
        deltaTime_ *= hitStopFactor_;
        hitStopLeft_ -= unscaledDeltaTime_;
        // Float frame steps would otherwise leave a sliver that stops one more frame.
        if (hitStopLeft_ <= kTimeTolerance) hitStopLeft_ = 0;
    }
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    owedToPhysics_ += deltaTime_;
    ++frameCount_;
}

bool Time::takeFixedStep() {
    if (timeScale_ == 0 || owedToPhysics_ + kTimeTolerance < fixedDeltaTime_) return false;
    // The tolerance can grant a step a hair before it is fully owed, so the debt is held at 0.
    // With steps of 0.02, a debt of 0.05 gives two steps and keeps 0.01.
    owedToPhysics_ = std::max(owedToPhysics_ - fixedDeltaTime_, 0.0);
    fixedTime_ += fixedDeltaTime_;
    return true;
}

}  // namespace bw
