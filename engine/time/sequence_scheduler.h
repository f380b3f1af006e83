#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/time/life_token.h"
#include "engine/time/sequence.h"
#include "engine/time/waits.h"

namespace bw {

class Time;

// Runs timed sequences, each owned by someone (usually a component), in the order they started.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait. It ends with `owner` (stopOwnedBy) and, when
    // `ownerLife` is given, as soon as that life is over.
    SequenceHandle start(Sequence sequence, const void* owner, WeakLife ownerLife = {});
    void stop(SequenceHandle handle);
    void stopOwnedBy(const void* owner);
    void stopAll();
    bool isRunning(SequenceHandle handle) const;
    size_t runningCount() const;

    // The frame's resume points: per physics step, after the every-frame hooks, at the end.
    void resumePhysicsStep();
    void resumeFrame();
    void resumeEndOfFrame();

    const Time& time() const { return time_; }

private:
    friend struct Sequence::promise_type;
    class Busy;

    static void suspend(SequenceTask& task, std::coroutine_handle<> waiting, SequenceWait& wait);
    void resumeWaitsOf(SequencePhase phase);
    bool readyToResume(SequenceTask& task, SequencePhase phase);
    void resume(SequenceTask& task);
    void end(SequenceTask& task);
    SequenceTask* find(SequenceHandle handle) const;
    void dropEnded();

    const Time& time_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;  // in start order, so sorted by id
    uint64_t lastId_ = 0;
    int busy_ = 0;
};

}  // namespace bw
