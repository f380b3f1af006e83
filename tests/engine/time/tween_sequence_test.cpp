/*
 * Builds sequences of tweens, intervals and callbacks and checks where each part lands on the
 * shared timeline. The fixture's moves are linear, so an expected value is simply the elapsed
 * share of the move, and callbacks add their names to a log that shows their order. Other cases
 * cover loops, delays, nesting, killing and completing, and what a sequence refuses once a tween
 * belongs to it or it has started.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame_driver.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;

class TweenSequences : public FrameDriver {
protected:
    // A linear move of x (or y) to `end` over `duration` seconds.
    Tween moveX(float end, float duration) { return line(x, end, duration); }
    Tween moveY(float end, float duration) { return line(y, end, duration); }
    Tween line(float& value, float end, float duration) {
        return tweens
            .to([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .setEase(Ease::Linear);
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::function<void()> note(std::string text) {
        return [this, text] { log.push_back(text); };
    }

    float x = 0;
    float y = 0;
    std::vector<std::string> log;
};

TEST_F(TweenSequences, AppendedTweensPlayInTurnEachFromWhereTheLastEnded) {
    TweenSequence s = tweens.sequence().append(moveX(1, 1)).append(moveX(3, 1));
    s.onComplete(note("done"));
    seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    // At 1.5 s the second move is half way from 1, where the first ended, to 3. Had it read its
    // start when it was built, x would be 1.5 here.
    seconds(1);
    EXPECT_NEAR(x, 2, 1e-4);
    seconds(0.5f);
    EXPECT_EQ(x, 3);
    EXPECT_THAT(log, ElementsAre("done"));
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// The x moves fill 0 to 1 s and 1 to 2 s, y runs from 0 to 0.5 s beside the first of them, and z
// runs from 0.5 to 1 s.
TEST_F(TweenSequences, JoinAndInsertPlaceTweensInTime) {
    float z = 0;
    tweens.sequence()
        .append(moveX(1, 1))
        .join(moveY(2, 0.5f))  // with the x move
        .append(moveX(2, 1))   // after both: at 1 s
        .insert(0.5f, line(z, 1, 0.5f));
    seconds(0.25f);
    EXPECT_NEAR(y, 1, 1e-4);
    EXPECT_EQ(z, 0) << "inserted at 0.5 s";
    seconds(0.5f);
    EXPECT_EQ(y, 2);
    EXPECT_NEAR(z, 0.5f, 1e-4);
    seconds(0.75f);
    EXPECT_NEAR(x, 1.5f, 1e-4);
}

TEST_F(TweenSequences, IntervalsAndCallbacks) {
    // The prepended interval shifts what is already there: "start" to 0.5 s, the x move to 0.5 to
    // 1 s, "quarter" from 0.25 to 0.75 s and "after interval" from 1 to 1.5 s.
    tweens.sequence()
        .appendCallback(note("start"))
        .append(moveX(1, 0.5f))
        .appendInterval(0.5f)
        .appendCallback(note("after interval"))
        .insertCallback(0.25f, note("quarter"))
        .prependInterval(0.5f)
        .onComplete(note("complete"));
    // This extra frame puts the later checks just past each event instead of exactly on it, which
    // is why x is computed from 46 frames below.
    frames(1);
    EXPECT_THAT(log, ElementsAre()) << "everything moved 0.5 s later";
    seconds(0.5f);
    EXPECT_THAT(log, ElementsAre("start"));
    seconds(0.25f);
    EXPECT_THAT(log, ElementsAre("start", "quarter"));
    EXPECT_NEAR(x, (46.0f / 60.0f - 0.5f) / 0.5f, 1e-3);
    seconds(1);
    EXPECT_THAT(log, ElementsAre("start", "quarter", "after interval", "complete"));
}

TEST_F(TweenSequences, RestartLoopsRewindEveryTween) {
    int completions = 0;
    tweens.sequence()
        .appendInterval(0.5f)
        .append(moveX(1, 1))
        .append(moveX(2, 1))
        .join(moveY(1, 1))
        .appendCallback(note("end of loop"))
        .setLoops(2)
        .onComplete([&] { ++completions; });
    // One loop lasts 2.5 s, so this is 0.25 s into the second, inside its opening interval. Both x
    // moves and the y move must have been rewound by then, although none of them has started
    // again.
    seconds(2.75f);
    EXPECT_EQ(x, 0) << "before the first move of the second loop: back at its start";
    EXPECT_EQ(y, 0) << "the joined move is back at its start";
    seconds(0.75f);
    EXPECT_NEAR(x, 0.5f, 1e-3);
    seconds(1.5f);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    EXPECT_THAT(log, ElementsAre("end of loop", "end of loop"));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequences, YoyoLoopsPlayTheTimelineBackwards) {
    tweens.sequence()
        .append(moveX(1, 1))
        .appendCallback(note("middle"))
        .append(moveX(3, 1))
        .setLoops(2, LoopType::Yoyo);
    seconds(1.5f);
    EXPECT_NEAR(x, 2, 1e-3);
    // The timeline is 2 s long, so 2.5 s maps back to 1.5 s, half way between 1 and 3. "middle" is
    // passed once in each direction.
    seconds(1);  // 0.5 s into the way back
    EXPECT_NEAR(x, 2, 1e-3);
    seconds(1);
    EXPECT_NEAR(x, 0.5f, 1e-3);
    seconds(0.5f);
    EXPECT_EQ(x, 0);
    EXPECT_THAT(log, ElementsAre("middle", "middle"));
}

TEST_F(TweenSequences, DelayAndTweenCallbacksInside) {
    TweenSequence s = tweens.sequence()
                          .append(moveX(1, 0.5f).onComplete(note("x done")))
                          .append(moveY(1, 0.5f))
                          .setDelay(0.5f);
    seconds(0.5f);
    EXPECT_NEAR(x, 0, 1e-4);
    // One second in, the delay and the x move have each used 0.5 s, so the y move still has to
    // play.
    seconds(0.5f);
    EXPECT_EQ(x, 1);
    EXPECT_THAT(log, ElementsAre("x done"));
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(TweenSequences, KillWithCompleteJumpsToTheEnd) {
    TweenSequence s = tweens.sequence()
                          .append(moveX(1, 1).onKill(note("x killed")))
                          .appendCallback(note("callback"))
                          .append(moveY(1, 1))
                          .onComplete(note("complete"))
                          .onKill(note("killed"));
    seconds(0.5f);
    // Completing passes over everything that is left: the callback still fires and the y move, not
    // yet begun, gets its end value. The kill callbacks follow the complete callback, the inner
    // tween's first.
    s.complete();
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_THAT(log, ElementsAre("callback", "complete", "x killed", "killed"));
}

TEST_F(TweenSequences, KillByTargetEndsTheWholeSequence) {
    int key = 0;
    tweens.sequence().append(moveX(1, 1)).append(moveX(2, 1)).setTarget(&key);
    seconds(0.5f);
    // The sequence counts as one however many tweens it holds, and the second x move does not play
    // either.
    EXPECT_EQ(tweens.killTarget(&key), 1);
    seconds(1);
    EXPECT_NEAR(x, 0.5f, 1e-4);
}

TEST_F(TweenSequences, TweensInsideAreDrivenByTheSequenceOnly) {
    Tween inner = moveX(1, 1);
    tweens.sequence().append(inner);
    EXPECT_EQ(tweens.activeCount(), 1u) << "the sequence counts, not the tween in it";
    seconds(0.25f);
    // Both calls are refused with a log message, so the move is still half way at 0.5 s.
    inner.kill();
    inner.pause();
    seconds(0.25f);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    EXPECT_TRUE(Log::contains("controlled through its sequence"));
    tweens.sequence().append(inner);
    EXPECT_TRUE(Log::contains("Only a fresh tween"));
}

TEST_F(TweenSequences, CannotChangeOnceStarted) {
    bool completed = false;
    TweenSequence s = tweens.sequence().append(moveX(1, 1)).onComplete([&] { completed = true; });
    frames(1);
    // These would add a move, five seconds and a callback; all are refused, so the sequence still
    // ends after its original second.
    s.append(moveY(1, 1)).appendInterval(5).appendCallback(note("late"));
    EXPECT_TRUE(Log::contains("cannot change once it has started"));
    seconds(1);
    EXPECT_TRUE(completed) << "still one second long";
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequences, NestedSequence) {
    TweenSequence inner = tweens.sequence().append(moveY(1, 0.5f)).append(moveY(0, 0.5f));
    tweens.sequence().append(moveX(1, 1)).append(inner);
    // The inner sequence fills 1 to 2 s of the outer one: y rises until 1.5 s and falls until 2 s,
    // so it is 0.5 at both 1.25 and 1.75 s.
    seconds(1.25f);
    EXPECT_EQ(x, 1);
    EXPECT_NEAR(y, 0.5f, 1e-3);
    seconds(0.5f);
    EXPECT_NEAR(y, 0.5f, 1e-3);
    seconds(0.25f);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(inner.isActive());
}

TEST_F(TweenSequences, RemovedTargetInsideStopsOnlyThatTween) {
    Life life = std::make_shared<LifeToken>();
    tweens.sequence().append(moveX(1, 1).setTarget(&life, life)).join(moveY(1, 1));
    seconds(0.5f);
    // Only the x move is tied to this life: it stays at 0.5 while the joined y move runs to its
    // end.
    life->alive = false;
    seconds(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    EXPECT_EQ(y, 1);
}

}  // namespace
}  // namespace bw::test
