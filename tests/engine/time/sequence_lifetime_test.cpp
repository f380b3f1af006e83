/*
 * Checks when coroutine frames are freed as sequences end, are stopped, throw or lose their owner.
 * Witness objects inside the coroutines write to a shared log when destroyed, so the order of its
 * entries shows which frame went when. start() runs a sequence up to its first wait, and frames()
 * then drives the scheduler's passes. A waiting sequence can be freed during the stop call, while
 * a running one lasts until its next wait.
 */
#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame_driver.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;

// Notes its destruction, so a test can see a coroutine frame and its locals go.
struct Witness {
    // Borrowed, and written to in the destructor, so the log must outlive every coroutine frame
    // that holds a witness.
    std::vector<std::string>* log;
    std::string name;
    // Runs for each object, so a copied witness would log twice; the coroutines build theirs in
    // place.
    ~Witness() { log->push_back(name + " destroyed"); }
};

// The name is taken by value because the coroutine frame keeps it; a reference to the caller's
// temporary string would dangle after the first wait. The wait is so long that only destruction
// ends it.
Sequence waitForever(std::vector<std::string>& log, std::string name) {
    Witness w{&log, std::move(name)};
    co_await waitSeconds(1e9f);
}

Sequence parentOf(std::vector<std::string>& log) {
    Witness w{&log, "parent"};
    // The child's Sequence is a temporary of this expression, so destroying the parent frees the
    // child before the parent's own local witness. The tests expect that order.
    co_await waitForever(log, "child");
}

class SequenceLifetime : public FrameDriver {
protected:
    // The witnesses write to `log`, which goes before the base's scheduler.
    ~SequenceLifetime() override { sequences.stopAll(); }

    std::vector<std::string> log;
    // Only the addresses of these two matter, as keys for ownership; their values are never read.
    int owner = 0;
    int otherOwner = 0;
};

TEST_F(SequenceLifetime, StopOwnedByEndsOnlyThatOwnersSequencesAndFreesTheirFrames) {
    sequences.start(parentOf(log), &owner);
    sequences.start(waitForever(log, "other"), &otherOwner);
    frames(2);
    EXPECT_TRUE(log.empty());
    sequences.stopOwnedBy(&owner);
    // Checked without another frame: the stop call itself must free both frames.
    EXPECT_THAT(log, ElementsAre("child destroyed", "parent destroyed"));
    EXPECT_EQ(sequences.runningCount(), 1u);
}

TEST_F(SequenceLifetime, DeadOwnerLifeEndsTheSequenceAtTheNextPass) {
    for (const bool expire : {false, true}) {
        SCOPED_TRACE(expire ? "life released" : "life marked dead");
        log.clear();
        Life life = std::make_shared<LifeToken>();
        // The scheduler must not keep the token alive, or life.reset() below would not count as
        // the owner's end.
        const SequenceHandle h = sequences.start(parentOf(log), &owner, life);
        frames(1);
        EXPECT_TRUE(sequences.isRunning(h));
        if (expire)
            life.reset();
        else
            life->alive = false;
        // The sequence counts as ended at once, though its frames are only expected to be gone
        // after the next pass.
        EXPECT_FALSE(sequences.isRunning(h));
        EXPECT_EQ(sequences.runningCount(), 0u);
        frames(1);
        EXPECT_THAT(log, ElementsAre("child destroyed", "parent destroyed"));
    }
}

TEST_F(SequenceLifetime, SequenceForADeadOwnerNeverRuns) {
    Life life = std::make_shared<LifeToken>();
    life->alive = false;
    bool ran = false;
    // start() would normally run the body up to its first wait; with a dead owner it must not
    // enter it at all.
    const SequenceHandle h = sequences.start(
        [](bool& r) -> Sequence {
            r = true;
            co_return;
        }(ran),
        &owner, life);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(sequences.isRunning(h));
}

TEST_F(SequenceLifetime, NestedSequenceRunsInlineAndTheParentGoesOnWhenItEnds) {
    const auto child = [](const Time& t, std::vector<std::string>& out) -> Sequence {
        out.push_back("child starts in " + std::to_string(t.frameCount()));
        co_await nextFrame();
        co_await nextFrame();
        out.push_back("child ends in " + std::to_string(t.frameCount()));
    };
    // This lambda captures by reference, so it is kept in a named local: a coroutine reaches its
    // captures through the closure, which must outlive the sequence.
    const auto parent = [&](const Time& t, std::vector<std::string>& out) -> Sequence {
        out.push_back("parent");
        co_await child(t, out);
        out.push_back("parent goes on in " + std::to_string(t.frameCount()));
        co_await child(t, out);
    };
    const SequenceHandle h = sequences.start(parent(time, log), &owner);
    EXPECT_THAT(log, ElementsAre("parent", "child starts in 0"));
    frames(4);
    // The first child's two waits end in frames 1 and 2. The parent goes on within frame 2 and
    // starts the second child there, whose two waits end in frames 3 and 4.
    EXPECT_THAT(log, ElementsAre("parent", "child starts in 0", "child ends in 2",
                                 "parent goes on in 2", "child starts in 2", "child ends in 4"));
    EXPECT_FALSE(sequences.isRunning(h));
}

TEST_F(SequenceLifetime, StoppingItselfEndsAtItsNextWaitAndFreesItsFrameAfterwards) {
    SequenceHandle self;
    const auto seq = [](SequenceScheduler& s, SequenceHandle& me,
                        std::vector<std::string>& out) -> Sequence {
        Witness w{&out, "self"};
        // This wait comes first because the handle is assigned only after start() returns; it is
        // passed by reference so that the later value is seen.
        co_await nextFrame();
        // A running coroutine cannot be destroyed under itself, so the code after the stop still
        // runs, up to the next wait.
        s.stop(me);
        out.push_back("after stop");
        co_await nextFrame();
        out.push_back("never");
    };
    self = sequences.start(seq(sequences, self, log), &owner);
    frames(3);
    EXPECT_THAT(log, ElementsAre("after stop", "self destroyed"));
}

TEST_F(SequenceLifetime, StoppingOthersInTheSamePassIsSafe) {
    // A stops B (later in the pass) and everything of its owner, then starts C; B never resumes,
    // C waits for the next frame.
    SequenceHandle b;
    const auto a = [&](SequenceScheduler& s) -> Sequence {
        co_await nextFrame();
        // Read through the capture in frame 1, by which time b has been assigned.
        s.stop(b);
        s.stopOwnedBy(&otherOwner);
        s.start(waitForever(log, "C"), &owner);
        log.push_back("A done");
    };
    const auto resumed = [](std::vector<std::string>& out, std::string name) -> Sequence {
        Witness w{&out, name};
        co_await nextFrame();
        out.push_back(name + " resumed");
    };
    sequences.start(a(sequences), &owner);
    b = sequences.start(resumed(log, "B"), &owner);
    sequences.start(resumed(log, "D"), &otherOwner);
    frames(1);
    // B and D are destroyed inside A's stop calls, before A logs its own line.
    EXPECT_THAT(log, ElementsAre("B destroyed", "D destroyed", "A done"));
    EXPECT_EQ(sequences.runningCount(), 1u);
    sequences.stopAll();
    EXPECT_EQ(log.back(), "C destroyed");
}

TEST_F(SequenceLifetime, StopAllFromInsideASequence) {
    const auto stopper = [](SequenceScheduler& s, std::vector<std::string>& out) -> Sequence {
        Witness w{&out, "stopper"};
        co_await nextFrame();
        s.stopAll();
        out.push_back("stopped all");
        co_await nextFrame();
    };
    // One sequence before the stopper and one after it, so the pass loses entries on both sides of
    // the one it is running.
    sequences.start(waitForever(log, "earlier"), &owner);
    sequences.start(stopper(sequences, log), &owner);
    sequences.start(waitForever(log, "later"), &owner);
    frames(2);
    EXPECT_THAT(log, ElementsAre("earlier destroyed", "later destroyed", "stopped all",
                                 "stopper destroyed"));
    EXPECT_EQ(sequences.runningCount(), 0u);
}

TEST_F(SequenceLifetime, DestructorThatStopsAnotherSequenceIsSafe) {
    struct StopsOnExit {
        SequenceScheduler* s;
        SequenceHandle* other;
        // Runs while the scheduler is destroying this coroutine frame, so stop() is called from
        // inside stopOwnedBy().
        ~StopsOnExit() { s->stop(*other); }
    };
    SequenceHandle other = sequences.start(waitForever(log, "other"), &otherOwner);
    sequences.start(
        [](SequenceScheduler& s, SequenceHandle& h) -> Sequence {
            StopsOnExit guard{&s, &h};
            co_await waitSeconds(1e9f);
        }(sequences, other),
        &owner);
    // The other sequence has a different owner, so only the guard's destructor can have ended it.
    sequences.stopOwnedBy(&owner);
    EXPECT_THAT(log, ElementsAre("other destroyed"));
    EXPECT_EQ(sequences.runningCount(), 0u);
}

TEST_F(SequenceLifetime, ExceptionEndsOnlyItsSequenceAndIsLogged) {
    int ticks = 0;
    // The lambda captures nothing and gets its state as a parameter. Captures live in the closure,
    // a temporary gone after this statement, while parameters are kept in the coroutine frame.
    sequences.start(
        [](int& n) -> Sequence {
            for (;;) {
                ++n;
                co_await nextFrame();
            }
        }(ticks),
        &owner);
    const SequenceHandle failing = sequences.start(
        [](std::vector<std::string>& out) -> Sequence {
            Witness w{&out, "failing"};
            co_await nextFrame();
            throw std::runtime_error("blade broke");
        }(log),
        &owner);
    frames(3);
    EXPECT_FALSE(sequences.isRunning(failing));
    EXPECT_THAT(log, ElementsAre("failing destroyed"));
    EXPECT_TRUE(Log::contains("blade broke"));
    // One tick inside start() and one in each of three frames, so the exception in frame 1 did not
    // cut the pass short for others.
    EXPECT_EQ(ticks, 4);
}

TEST_F(SequenceLifetime, ExceptionInANestedSequenceReachesItsParent) {
    const auto child = []() -> Sequence {
        co_await nextFrame();
        throw std::runtime_error("child failed");
    };
    const auto parent = [&]() -> Sequence {
        try {
            // The child's exception comes out of this co_await in frame 1. Being caught, it never
            // reaches the scheduler, so nothing is logged.
            co_await child();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        co_await nextFrame();
        log.push_back("parent goes on");
    };
    sequences.start(parent(), &owner);
    frames(2);
    EXPECT_THAT(log, ElementsAre("caught child failed", "parent goes on"));
    EXPECT_FALSE(Log::contains("child failed"));
}

TEST_F(SequenceLifetime, ExceptionInAConditionEndsThatSequence) {
    const SequenceHandle h = sequences.start(
        []() -> Sequence {
            // The return type is spelled out because a lambda that only throws would be deduced as
            // void, which is no condition.
            co_await waitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
        }(),
        &owner);
    frames(1);
    EXPECT_FALSE(sequences.isRunning(h));
    EXPECT_TRUE(Log::contains("bad condition"));
}

TEST_F(SequenceLifetime, ConditionThatStopsItsOwnSequence) {
    SequenceHandle self;
    self = sequences.start(
        [](SequenceScheduler& s, SequenceHandle& me, std::vector<std::string>& out) -> Sequence {
            Witness w{&out, "self"};
            co_await waitUntil([&s, &me, &out] {
                s.stop(me);
                out.push_back("condition returns");
                // True would normally let the sequence go on, but the stop wins. The coroutine
                // frame must still outlast this call, so its witness comes after the condition's
                // entry.
                return true;
            });
            out.push_back("never");
        }(sequences, self, log),
        &owner);
    frames(2);
    EXPECT_THAT(log, ElementsAre("condition returns", "self destroyed"));
}

TEST_F(SequenceLifetime, SchedulerGoingAwayFreesEveryFrame) {
    {
        // Uses the fixture's clock, which outlives it; leaving the block destroys the scheduler
        // while both coroutines are still waiting.
        SequenceScheduler local(time);
        local.start(parentOf(log), &owner);
    }
    EXPECT_THAT(log, ElementsAre("child destroyed", "parent destroyed"));
}

}  // namespace
}  // namespace bw::test
