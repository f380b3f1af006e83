#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/base/assert.h"

namespace bw {

void Time::setTimeScale(float scale) {
    BW_ASSERT(std::isfinite(scale), "the time scale must be a finite number");
    timeScale_ = std::max(scale, 0.0f);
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
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    owedToPhysics_ += deltaTime_;
    ++frameCount_;
}

bool Time::takeFixedStep() {
    if (timeScale_ == 0 || owedToPhysics_ + kTimeTolerance < fixedDeltaTime_) return false;
    owedToPhysics_ = std::max(owedToPhysics_ - fixedDeltaTime_, 0.0);
    fixedTime_ += fixedDeltaTime_;
    return true;
}

}  // namespace bw
