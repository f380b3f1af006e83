#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace bw {

class SequenceScheduler;
struct SequenceTask;

// Where in the frame a waiting sequence is looked at again.
enum class SequencePhase { Frame, PhysicsStep, EndOfFrame };

// Base of everything a sequence can wait on. A wait never ends in the pass that began it, so a
// sequence always gives up its turn, even for a wait that is already over.
class SequenceWait {
public:
    explicit SequenceWait(SequencePhase phase) : phase_(phase) {}
    SequencePhase phase() const { return phase_; }

    virtual void begin(const SequenceScheduler& /*scheduler*/) {}
    virtual bool isOver(const SequenceScheduler& /*scheduler*/) const { return true; }

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) {
        waiting.promise().suspendOn(waiting, *this);
    }
    void await_resume() const noexcept {}

protected:
    ~SequenceWait() = default;

private:
    SequencePhase phase_;
};

// Names a started sequence; `co_await handle` waits until that one has ended or been stopped.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// A timed sequence: a coroutine that returns Sequence. Nothing runs until it is started on a
// scheduler or awaited by another sequence, which then runs it inline and goes on when it ends.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct BackToParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle done) noexcept {
                    if (auto parent = done.promise().parent) return parent;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return BackToParent{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        void suspendOn(std::coroutine_handle<> waiting, SequenceWait& wait);

        SequenceTask* task = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to whoever runs it from now on.
    Handle release() { return std::exchange(handle_, {}); }

    auto operator co_await() noexcept {
        struct RunInline {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().parent = parent;
                child.promise().task = parent.promise().task;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            }
        };
        return RunInline{handle_};
    }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace bw
