/*
 * Gives each Sequence sole ownership of its coroutine frame until released, and passes waits on to
 * the scheduler.
 */
#include "engine/time/sequence.h"

#include "engine/time/sequence_scheduler.h"

namespace bw {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The old frame is destroyed first, as overwriting its handle would leak it.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// `task` is set by the scheduler's start() or copied from the awaiting parent before the body
// runs.
void Sequence::promise_type::suspendOn(std::coroutine_handle<> waiting, SequenceWait& wait) {
    SequenceScheduler::suspend(*task, waiting, wait);
}

}  // namespace bw
