/*
 * Builds the waits a sequence can `co_await` and decides when the timed, conditional and
 * sequence-end ones are over. Their isOver answers from the scheduler or the caller's condition.
 */
#include "engine/time/waits.h"

#include "engine/time/sequence_scheduler.h"
#include "engine/time/time.h"

namespace bw {

PhaseWait nextFrame() {
    return PhaseWait(SequencePhase::Frame);
}
PhaseWait endOfFrame() {
    return PhaseWait(SequencePhase::EndOfFrame);
}
PhaseWait nextPhysicsStep() {
    return PhaseWait(SequencePhase::PhysicsStep);
}
SecondsWait waitSeconds(float seconds) {
    return SecondsWait(seconds, false);
}
SecondsWait waitRealSeconds(float seconds) {
    return SecondsWait(seconds, true);
}
ConditionWait waitUntil(std::function<bool()> condition) {
    return ConditionWait(std::move(condition), true);
}
ConditionWait waitWhile(std::function<bool()> condition) {
    return ConditionWait(std::move(condition), false);
}
SequenceEndWait operator co_await(SequenceHandle awaited) {
    return SequenceEndWait(awaited);
}

// The time counts from here, not from construction; until this has run, deadline_ is still 0.
void SecondsWait::begin(const SequenceScheduler& scheduler) {
    deadline_ = now(scheduler) + seconds_;
}

bool SecondsWait::isOver(const SequenceScheduler& scheduler) const {
    // The tolerance accepts a clock that rounding has left just short of the deadline, which would
    // otherwise cost another pass.
    return now(scheduler) + kTimeTolerance >= deadline_;
}

double SecondsWait::now(const SequenceScheduler& scheduler) const {
    return realTime_ ? scheduler.time().unscaledTime() : scheduler.time().time();
}

bool ConditionWait::isOver(const SequenceScheduler& /*scheduler*/) const {
    // waitUntil passes true for endsWhen_ and waitWhile false, so one class serves both.
    return condition_() == endsWhen_;
}

bool SequenceEndWait::isOver(const SequenceScheduler& scheduler) const {
    return !scheduler.isRunning(awaited_);
}

}  // namespace bw
