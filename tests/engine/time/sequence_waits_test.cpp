/*
 * Checks in which frame each kind of wait lets its sequence go on, at normal, slow and frozen
 * time. passWait() wraps any wait and notes the frame count once it is over; a table supplies the
 * waits with their expected frames, and single tests cover freezing, conditions and waits begun in
 * the middle of a pass. Results depend on the driver's order within a frame: physics steps, the
 * frame pass, then the end of the frame.
 */
#include <functional>
#include <string>
#include <vector>

#include "frame_driver.h"

namespace bw::test {
namespace {

using WaitFactory = std::function<Sequence(const Time&, int& passedInFrame)>;

// The wait is taken by value so that it lives in the coroutine frame. The result is written
// through a reference, so the caller's variable must last until the sequence has ended or been
// stopped.
template <class Wait>
Sequence passWait(Wait wait, const Time& time, int& passedInFrame) {
    co_await wait;
    passedInFrame = time.frameCount();
}

struct WaitCase {
    std::string name;
    WaitFactory start;
    // These three are frame numbers counted from a fresh clock, one for each time scale tested.
    int atScale1;
    int atScaleTenth;
    int atScale0;  // -1: still waiting after kFramesRun
};

// Must exceed the longest expected wait: 0.5 s at a tenth of the speed takes 5 s, or 300 frames.
constexpr int kFramesRun = 400;

// At 60 frames a second, half a second is 30 frames. In the first frame 0.0167 s have passed, less
// than a 0.02 s step; by the second it is 0.0333 s, so the step comes then.
const std::vector<WaitCase>& waitCases() {
    static const std::vector<WaitCase> cases = {
        {"next frame", [](const Time& t, int& f) { return passWait(nextFrame(), t, f); }, 1, 1, 1},
        {"end of frame", [](const Time& t, int& f) { return passWait(endOfFrame(), t, f); }, 1, 1,
         1},
        // Steps of 0.02 s (0.002 s at a tenth) are first owed in frame 2; none come at scale 0.
        {"physics step", [](const Time& t, int& f) { return passWait(nextPhysicsStep(), t, f); }, 2,
         2, -1},
        {"game seconds", [](const Time& t, int& f) { return passWait(waitSeconds(0.5f), t, f); },
         30, 300, -1},
        {"real seconds",
         [](const Time& t, int& f) { return passWait(waitRealSeconds(0.5f), t, f); }, 30, 30, 30},
    };
    return cases;
}

class WaitsAtTimeScales : public FrameDriver {
protected:
    // Returns -1 if the wait outlasts the run. The sequence then still refers to the local
    // variable here, so the caller must stop it before running another frame.
    int frameWaitEnds(const WaitCase& c, float scale) {
        setScale(scale);
        int passed = -1;
        sequences.start(c.start(time, passed), this);
        for (int i = 0; i < kFramesRun && passed < 0; ++i) frames();
        return passed;
    }
};

TEST_F(WaitsAtTimeScales, EachWaitEndsInTheFrameItsClockSays) {
    for (const WaitCase& c : waitCases()) {
        SCOPED_TRACE(c.name);
        const struct {
            float scale;
            int expected;
        } runs[] = {{1.0f, c.atScale1}, {0.1f, c.atScaleTenth}, {0.0f, c.atScale0}};
        for (const auto& run : runs) {
            SCOPED_TRACE("time scale " + std::to_string(run.scale));
            // Assigned in place, because the scheduler was built on this object; the frame count
            // starts over, as the table expects.
            time = Time();
            EXPECT_EQ(frameWaitEnds(c, run.scale), run.expected);
            // Ends waits that never finished, before their reference to a dead local could be
            // written through.
            sequences.stopAll();
        }
    }
}

TEST_F(WaitsAtTimeScales, GameSecondsStandStillWhileFrozenAndGoOnAfterwards) {
    int passed = -1;
    sequences.start(passWait(waitSeconds(0.5f), time, passed), this);
    frames(15);  // a quarter of a second
    setScale(0);
    frames(100);
    EXPECT_EQ(passed, -1);
    setScale(1);
    frames(15);
    // 15 frames before the freeze, 100 during it and 15 after: the frozen ones add to the frame
    // number but not to the wait.
    EXPECT_EQ(passed, 130);
}

TEST_F(WaitsAtTimeScales, ConditionsAreLookedAtOncePerFrame) {
    bool open = false;
    int checks = 0;
    int untilPassed = -1;
    int whilePassed = -1;
    sequences.start(passWait(waitUntil([&] {
                                 ++checks;
                                 return open;
                             }),
                             time, untilPassed),
                    this);
    sequences.start(passWait(waitWhile([&] { return !open; }), time, whilePassed), this);
    frames(5);
    // Five checks in five frames, so starting the wait does not check the condition itself.
    EXPECT_EQ(checks, 5);
    open = true;
    frames(2);
    EXPECT_EQ(untilPassed, 6);
    EXPECT_EQ(whilePassed, 6);
    // The condition turned true between frames, so frame 6 makes the last check; in frame 7 the
    // sequence has already ended.
    EXPECT_EQ(checks, 6);
}

// Every wait gives up its turn, however short.
class WaitsYield : public FrameDriver {};

TEST_F(WaitsYield, ZeroSecondsAndTrueConditionsStillGiveUpTheFrame) {
    int zeroSeconds = 0;
    int alreadyTrue = 0;
    int realZero = 0;
    const auto loop = [](int& n, auto makeWait) -> Sequence {
        for (;;) {
            ++n;
            // If a wait were ever passed without yielding, this endless loop would never return to
            // start() or to the pass.
            co_await makeWait();
        }
    };
    sequences.start(loop(zeroSeconds, [] { return waitSeconds(0); }), this);
    sequences.start(loop(alreadyTrue, [] { return waitUntil([] { return true; }); }), this);
    sequences.start(loop(realZero, [] { return waitRealSeconds(-1); }), this);
    frames(10);
    EXPECT_EQ(zeroSeconds, 11) << "once when started, then once per frame";
    EXPECT_EQ(alreadyTrue, 11);
    EXPECT_EQ(realZero, 11);
}

TEST_F(WaitsYield, SequenceStartedInTheFramePassWaitsForTheNextFrame) {
    std::vector<int> resumedIn;
    const auto child = [](const Time& t, std::vector<int>& log) -> Sequence {
        co_await nextFrame();
        log.push_back(t.frameCount());
    };
    const auto starter = [&](SequenceScheduler& s) -> Sequence {
        co_await nextFrame();
        // Adds a sequence while the scheduler is going through its list; the child has already
        // reached its own wait when start() returns.
        s.start(child(time, resumedIn), this);
    };
    sequences.start(starter(sequences), this);
    frames(1);
    EXPECT_TRUE(resumedIn.empty()) << "started in frame 1's pass: not resumed again in it";
    frames(1);
    EXPECT_EQ(resumedIn, std::vector<int>{2});
}

TEST_F(WaitsYield, EndOfFrameWaitFromTheFramePassEndsTheSameFrame) {
    std::vector<std::string> log;
    const auto seq = [](const Time& t, std::vector<std::string>& out) -> Sequence {
        co_await nextFrame();
        out.push_back("frame " + std::to_string(t.frameCount()));
        // Begun in the frame pass, this wait ends later in frame 1. The next one begins in the
        // end-of-frame pass itself and so lasts until frame 2.
        co_await endOfFrame();
        out.push_back("end " + std::to_string(t.frameCount()));
        co_await endOfFrame();
        out.push_back("end " + std::to_string(t.frameCount()));
    };
    sequences.start(seq(time, log), this);
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"frame 1", "end 1", "end 2"}));
}

TEST_F(WaitsYield, PhysicsWaitFromAPhysicsStepWaitsForTheNextStep) {
    int steps = 0;
    const auto seq = [](int& n) -> Sequence {
        for (;;) {
            // The loop waits again from within a step; if that same step satisfied the new wait,
            // the loop would never leave it.
            co_await nextPhysicsStep();
            ++n;
        }
    };
    sequences.start(seq(steps), this);
    frames(60);
    EXPECT_EQ(steps, 50) << "one second of 0.02 s steps, each resuming it once";
}

TEST_F(WaitsYield, AwaitedSequenceEndsOrIsStopped) {
    int quickPassed = -1;
    int slowPassed = -1;
    const SequenceHandle quick =
        sequences.start(passWait(waitSeconds(0.1f), time, quickPassed), this);
    const SequenceHandle slow = sequences.start(passWait(waitSeconds(100), time, slowPassed), this);
    int afterQuick = -1;
    int afterSlow = -1;
    const auto waiter = [](SequenceHandle h, const Time& t, int& out) -> Sequence {
        co_await h;
        out = t.frameCount();
    };
    // Started after the awaited ones, so looked at after them in the same pass.
    sequences.start(waiter(quick, time, afterQuick), this);
    sequences.start(waiter(slow, time, afterSlow), this);
    frames(10);
    // 0.1 s is 6 frames, and the waiter goes on in the same frame as the sequence it awaits.
    EXPECT_EQ(quickPassed, 6);
    EXPECT_EQ(afterQuick, 6);
    EXPECT_EQ(afterSlow, -1);
    // Stopped after frame 10, so the waiter notices in frame 11: a stop releases it just as a
    // normal end does.
    sequences.stop(slow);
    frames(1);
    EXPECT_EQ(afterSlow, 11);
    EXPECT_EQ(slowPassed, -1) << "a stopped sequence does not go on";
}

TEST_F(WaitsYield, AwaitingAnEndedSequenceStillYields) {
    // Has no wait, so it is over before start() returns and the handle already names an ended
    // sequence.
    const SequenceHandle done = sequences.start([]() -> Sequence { co_return; }(), this);
    EXPECT_FALSE(sequences.isRunning(done));
    bool passed = false;
    sequences.start(
        [](SequenceHandle h, bool& out) -> Sequence {
            co_await h;
            out = true;
        }(done, passed),
        this);
    // Even with nothing left to wait for, the awaiting sequence gives up its turn and goes on in
    // the next frame.
    EXPECT_FALSE(passed);
    frames(1);
    EXPECT_TRUE(passed);
}

}  // namespace
}  // namespace bw::test
