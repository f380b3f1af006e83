#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/time/internal/life_watch.h"
#include "engine/time/sequence.h"

namespace bw {

// The scheduler's record of one started sequence.
struct SequenceTask {
    SequenceScheduler& scheduler;
    uint64_t id;
    const void* owner;
    LifeWatch ownerLife;
    Sequence::Handle root;
    // The innermost coroutine of the nest, suspended on `wait`.
    std::coroutine_handle<> waiting;
    SequenceWait* wait = nullptr;
    bool running = false;
    bool ended = false;

    bool ownerGone() const { return ownerLife.ended(); }
};

}  // namespace bw
