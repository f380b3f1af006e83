#pragma once

#include <functional>

#include "engine/time/sequence.h"

namespace bw {

class PhaseWait;
class SecondsWait;
class ConditionWait;
class SequenceEndWait;

// What a timed sequence can `co_await`. Every wait gives up at least the current pass of its
// phase, so a wait that is already over still costs a frame.

// Resumes in the next frame's sequence pass.
PhaseWait nextFrame();
// Resumes at the end of this frame (the next one's when already there), after rendering.
PhaseWait endOfFrame();
// Resumes at the next physics step; none come while the time scale is 0.
PhaseWait nextPhysicsStep();
// Game time: stretched by slow motion, stands still at time scale 0.
SecondsWait waitSeconds(float seconds);
// Real time, whatever the time scale.
SecondsWait waitRealSeconds(float seconds);
// Looked at once per frame.
ConditionWait waitUntil(std::function<bool()> condition);
ConditionWait waitWhile(std::function<bool()> condition);
// Resumes once the awaited sequence has ended or been stopped.
SequenceEndWait operator co_await(SequenceHandle awaited);

class PhaseWait final : public SequenceWait {
public:
    using SequenceWait::SequenceWait;
};

// Ends when a clock of the scheduler's Time has moved on by `seconds`.
class SecondsWait final : public SequenceWait {
public:
    SecondsWait(float seconds, bool realTime)
        : SequenceWait(SequencePhase::Frame), seconds_(seconds), realTime_(realTime) {}
    void begin(const SequenceScheduler& scheduler) override;
    bool isOver(const SequenceScheduler& scheduler) const override;

private:
    double now(const SequenceScheduler& scheduler) const;
    float seconds_;
    bool realTime_;
    double deadline_ = 0;
};

class ConditionWait final : public SequenceWait {
public:
    ConditionWait(std::function<bool()> condition, bool endsWhen)
        : SequenceWait(SequencePhase::Frame),
          condition_(std::move(condition)),
          endsWhen_(endsWhen) {}
    bool isOver(const SequenceScheduler& scheduler) const override;

private:
    std::function<bool()> condition_;
    bool endsWhen_;
};

class SequenceEndWait final : public SequenceWait {
public:
    explicit SequenceEndWait(SequenceHandle awaited)
        : SequenceWait(SequencePhase::Frame), awaited_(awaited) {}
    bool isOver(const SequenceScheduler& scheduler) const override;

private:
    SequenceHandle awaited_;
};

}  // namespace bw
