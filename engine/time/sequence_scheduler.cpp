#include "engine/time/sequence_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/time/internal/sequence_task.h"

namespace bw {

namespace {

void reportFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::error(std::string("A timed sequence failed: ") + e.what());
    } catch (...) {
        Log::error("A timed sequence failed with an unknown exception");
    }
}

}  // namespace

// Tasks are only erased while nothing walks the list: a pass, a stop loop or a sequence's own
// code may be running further up the stack.
class SequenceScheduler::Busy {
public:
    explicit Busy(SequenceScheduler& s) : s_(s) { ++s_.busy_; }
    ~Busy() {
        if (--s_.busy_ == 0) s_.dropEnded();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    SequenceScheduler& s_;
};

SequenceScheduler::SequenceScheduler(const Time& time) : time_(time) {}

SequenceScheduler::~SequenceScheduler() {
    stopAll();
}

SequenceHandle SequenceScheduler::start(Sequence sequence, const void* owner, WeakLife ownerLife) {
    Sequence::Handle root = sequence.release();
    if (!root) return {};
    tasks_.push_back(std::make_unique<SequenceTask>(
        SequenceTask{*this, ++lastId_, owner, LifeWatch(std::move(ownerLife)), root, root}));
    SequenceTask& task = *tasks_.back();
    root.promise().task = &task;
    const SequenceHandle handle{task.id};
    Busy busy(*this);
    if (task.ownerGone())
        end(task);
    else
        resume(task);
    return handle;
}

void SequenceScheduler::stop(SequenceHandle handle) {
    if (SequenceTask* task = find(handle)) {
        Busy busy(*this);
        end(*task);
    }
}

void SequenceScheduler::stopOwnedBy(const void* owner) {
    Busy busy(*this);
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == owner) end(*tasks_[i]);
}

void SequenceScheduler::stopAll() {
    Busy busy(*this);
    for (size_t i = 0; i < tasks_.size(); ++i) end(*tasks_[i]);
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    const SequenceTask* task = find(handle);
    return task && !task->ended && !task->ownerGone();
}

size_t SequenceScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) {
        return !task->ended && !task->ownerGone();
    }));
}

void SequenceScheduler::resumePhysicsStep() {
    resumeWaitsOf(SequencePhase::PhysicsStep);
}
void SequenceScheduler::resumeFrame() {
    resumeWaitsOf(SequencePhase::Frame);
}
void SequenceScheduler::resumeEndOfFrame() {
    resumeWaitsOf(SequencePhase::EndOfFrame);
}

void SequenceScheduler::suspend(SequenceTask& task, std::coroutine_handle<> waiting,
                                SequenceWait& wait) {
    task.waiting = waiting;
    task.wait = &wait;
    wait.begin(task.scheduler);
}

void SequenceScheduler::resumeWaitsOf(SequencePhase phase) {
    Busy busy(*this);
    // Each sequence is looked at once, and those started during the pass come after `count`:
    // so every wait lasts at least until the next pass of its phase.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceTask& task = *tasks_[i];
        if (task.ended) continue;
        if (task.ownerGone())
            end(task);
        else if (readyToResume(task, phase))
            resume(task);
    }
}

bool SequenceScheduler::readyToResume(SequenceTask& task, SequencePhase phase) {
    if (!task.wait || task.wait->phase() != phase) return false;
    // The condition lives in the sequence's frame: it must not be freed while it runs, even if
    // it stops its own sequence.
    bool over = false;
    task.running = true;
    try {
        over = task.wait->isOver(*this);
    } catch (...) {
        reportFailure(std::current_exception());
        task.ended = true;
    }
    task.running = false;
    if (task.ended) {
        end(task);
        return false;
    }
    return over;
}

void SequenceScheduler::resume(SequenceTask& task) {
    task.wait = nullptr;
    task.running = true;
    std::exchange(task.waiting, {}).resume();
    task.running = false;
    if (!task.ended && task.root.done()) {
        if (task.root.promise().error) reportFailure(task.root.promise().error);
        task.ended = true;
    }
    // Stopped while it ran, or finished: its frame can go now that nothing of it is on the stack.
    if (task.ended) end(task);
}

void SequenceScheduler::end(SequenceTask& task) {
    task.ended = true;
    if (task.running) return;
    // Taken out first: destroying the frame runs destructors that may call back in here.
    if (Sequence::Handle root = std::exchange(task.root, {})) root.destroy();
}

SequenceTask* SequenceScheduler::find(SequenceHandle handle) const {
    auto it = std::lower_bound(tasks_.begin(), tasks_.end(), handle.id,
                               [](const auto& task, uint64_t id) { return task->id < id; });
    return it != tasks_.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

void SequenceScheduler::dropEnded() {
    std::erase_if(tasks_, [](const auto& task) { return task->ended && !task->root; });
}

}  // namespace bw
