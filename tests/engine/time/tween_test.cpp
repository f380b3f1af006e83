/*
 * Plays single tweens frame by frame and checks the values they set, the order of their callbacks
 * and when they end. A tween reads its start through a getter and writes through a setter, so the
 * cases can change the value in between and see which start was used. The rest covers easing,
 * loops, value types, time scale, and killing by handle, target or id, including from inside
 * callbacks. Expected values rely on a fixed frame length, with a whole number of frames per
 * check.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "frame_driver.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;

class Tweens : public FrameDriver {
protected:
    // Keeps the default ease; cases that want values in proportion to time set Linear themselves.
    Tween move(float end, float duration) {
        return tweens.to([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    float x = 0;
    std::vector<std::string> log;
};

TEST_F(Tweens, PlaysToTheEndThenCompletesAndEnds) {
    Tween t = move(10, 1).setEase(Ease::Linear);
    t.onComplete([this] { log.push_back("complete"); }).onKill([this] { log.push_back("kill"); });
    seconds(0.5f);
    EXPECT_NEAR(x, 5, 1e-4);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(log.empty());
    seconds(0.5f);
    EXPECT_EQ(x, 10);
    EXPECT_THAT(log, ElementsAre("complete", "kill"));
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
    t.kill(true);  // a handle to an ended tween does nothing
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    move(10, 1);
    seconds(0.5f);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75 of the way.
    EXPECT_NEAR(x, 7.5f, 1e-4);
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
    move(10, 1).setDelay(0.5f).setEase(Ease::Linear);
    seconds(0.25f);
    EXPECT_EQ(x, 0) << "nothing is set during the delay";
    // Changed while the delay still runs, so the tween must start from 6 and not from the 0 it was
    // made with.
    x = 6;
    seconds(0.25f + 0.5f);
    EXPECT_NEAR(x, 8, 1e-4) << "halfway from 6 to 10";
}

TEST_F(Tweens, LoopTypes) {
    const struct {
        LoopType type;
        float at1_25;
        float at1_5;
        float atEnd;
    } cases[] = {
        {LoopType::Restart, 2.5f, 5, 10},
        {LoopType::Yoyo, 7.5f, 5, 0},
        {LoopType::Incremental, 12.5f, 15, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        x = 0;
        int completions = 0;
        move(10, 1).setEase(Ease::Linear).setLoops(2, c.type).onComplete([&] { ++completions; });
        seconds(1.25f);
        EXPECT_NEAR(x, c.at1_25, 1e-3);
        seconds(0.25f);
        EXPECT_NEAR(x, c.at1_5, 1e-3);
        seconds(0.5f);
        EXPECT_EQ(x, c.atEnd);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.activeCount(), 0u);
    }
}

TEST_F(Tweens, YoyoPlaysTheEaseBackwards) {
    move(10, 1).setLoops(2, LoopType::Yoyo);  // OutQuad
    seconds(1.25f);
    // A quarter of the way back is the eased value at 0.75, about 9.4. Easing the way back afresh
    // would give about 5.6 instead.
    EXPECT_NEAR(x, 10 * ease(Ease::OutQuad, 0.75f), 1e-3);
}

TEST_F(Tweens, EndlessLoopsNeverCompleteAndCompleteAtTheEndOfTheCurrentLoop) {
    int completions = 0;
    Tween t = move(10, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental).onComplete([&] {
        ++completions;
    });
    seconds(30.5f);
    EXPECT_TRUE(t.isActive());
    // 30 whole loops and a half, at 10 each, make 305; completing then goes to the end of loop 31,
    // which is 310.
    EXPECT_NEAR(x, 305, 0.05);
    t.complete();
    EXPECT_NEAR(x, 310, 1e-3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(Tweens, IntegerCountsRound) {
    int coins = 0;
    std::vector<int> shown;
    tweens.to([&] { return coins; }, [&](int v) { coins = v; }, 7, 1)
        .setEase(Ease::Linear)
        .onUpdate([&] { shown.push_back(coins); });
    seconds(0.6f);
    EXPECT_EQ(coins, 4) << "4.2 shows as 4";
    seconds(0.4f);
    EXPECT_EQ(coins, 7);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(Tweens, ColoursAndRotations) {
    glm::vec4 colour(1, 0, 0, 1);
    tweens.to([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0, 0, 1, 0), 1)
        .setEase(Ease::Linear);
    // 270 degrees about Y is reached the short way: -90 degrees.
    glm::quat rotation(1, 0, 0, 0);
    const glm::quat end = glm::angleAxis(glm::radians(270.0f), glm::vec3(0, 1, 0));
    tweens.to([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, end, 1)
        .setEase(Ease::Linear);
    seconds(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4);
    EXPECT_NEAR(colour.b, 0.5f, 1e-4);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4);
    // Turning (0, 0, 1) about Y by an angle gives x = sin and z = cos of it, so -45 degrees shows
    // as a negative x and a positive z; +135 would swap the signs.
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, -std::sqrt(0.5f), 1e-4) << "turned -45 degrees, not +135";
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4);
    seconds(0.5f);
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(rotation, end)), 1.0f, 1e-6);
}

TEST_F(Tweens, IncrementalRotationsCarryOnTurning) {
    glm::quat rotation(1, 0, 0, 0);
    const glm::vec3 up(0, 1, 0);
    tweens
        .to([&] { return rotation; }, [&](glm::quat q) { rotation = q; },
            glm::angleAxis(glm::radians(-90.0f), up), 1)
        .setEase(Ease::Linear)
        .setLoops(3, LoopType::Incremental);
    // One and a half loops of -90 degrees make -135, whose sine and cosine are both negative.
    // Three loops make -270, which faces the same way as +90.
    seconds(1.5f);
    const glm::vec3 halfway = rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(halfway.x, -std::sqrt(0.5f), 1e-3) << "135 degrees round to the left";
    EXPECT_NEAR(halfway.z, -std::sqrt(0.5f), 1e-3);
    seconds(1.5f);
    const glm::vec3 end = rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(end.x, 1, 1e-4) << "three quarter turns";
    EXPECT_NEAR(end.z, 0, 1e-4);
}

TEST_F(Tweens, RelativeEndAndGivenStart) {
    x = 3;
    // The end is 3 + 2 = 5 because it is relative, so half way is 4.
    move(2, 1).setEase(Ease::Linear).setRelative();
    // The 50 must not show: the given start of 0 replaces it, and half way to 10 is 5.
    float y = 50;
    tweens.to([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1)
        .setEase(Ease::Linear)
        .setFrom(0);
    seconds(0.5f);
    EXPECT_NEAR(x, 4, 1e-4);
    EXPECT_NEAR(y, 5, 1e-4);
    seconds(0.5f);
    EXPECT_EQ(x, 5);
}

TEST_F(Tweens, CustomValueRunsFromZeroToOne) {
    std::vector<float> progress;
    tweens.custom([&](float p) { progress.push_back(p); }, 0.5f).setEase(Ease::Linear);
    seconds(1);
    ASSERT_EQ(progress.size(), 30u);
    // Half a second is 30 frames and the first value already belongs to the end of frame one, so
    // index 14 is 15/30. The other 30 frames add nothing.
    EXPECT_NEAR(progress[14], 0.5f, 1e-4);
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(Tweens, UnscaledTweensIgnoreSlowMotionAndFreezing) {
    float camera = 0;
    tweens.to([&] { return camera; }, [&](float v) { camera = v; }, 1.0f, 1)
        .setEase(Ease::Linear)
        .setUnscaled();
    move(1, 1).setEase(Ease::Linear);
    setScale(0.1f);
    seconds(0.5f);
    EXPECT_NEAR(camera, 0.5f, 1e-4);
    // Half a second at scale 0.1 is 0.05 s of game time.
    EXPECT_NEAR(x, 0.05f, 1e-4);
    setScale(0);
    seconds(0.5f);
    EXPECT_EQ(camera, 1.0f);
    EXPECT_NEAR(x, 0.05f, 1e-4) << "game-time tweens stand still at scale 0";
}

TEST_F(Tweens, ZeroDurationCompletesInItsFirstUpdate) {
    bool completed = false;
    move(4, 0).onComplete([&] { completed = true; });
    // One frame is enough to set the end value and complete; no division by the duration may leave
    // x undefined.
    frames(1);
    EXPECT_EQ(x, 4);
    EXPECT_TRUE(completed);
}

TEST_F(Tweens, KillByTargetWithAndWithoutCompleting) {
    int target = 0;
    int other = 0;
    float y = 0;
    move(10, 1).setTarget(&target).onComplete([this] { log.push_back("x complete"); });
    tweens.to([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1).setTarget(&target);
    Tween kept = tweens.custom([](float) {}, 1).setTarget(&other);
    frames(6);
    EXPECT_TRUE(tweens.isTweening(&target));
    const float yBefore = y;
    // The count takes in both tweens that share the address; without the second argument they stop
    // where they are and do not report completion.
    EXPECT_EQ(tweens.killTarget(&target), 2);
    EXPECT_FALSE(tweens.isTweening(&target));
    EXPECT_TRUE(kept.isActive());
    frames(6);
    EXPECT_EQ(y, yBefore) << "a killed tween leaves its value where it was";
    EXPECT_TRUE(log.empty());

    move(10, 1).setTarget(&target).onComplete([this] { log.push_back("x complete"); });
    frames(6);
    // Passing true moves the tween to its end and fires its complete callback before it goes. The
    // next call finds nothing left.
    EXPECT_EQ(tweens.killTarget(&target, true), 1);
    EXPECT_EQ(x, 10);
    EXPECT_THAT(log, ElementsAre("x complete"));
    EXPECT_EQ(tweens.killTarget(&target), 0);
}

TEST_F(Tweens, KillByIdAndKillAll) {
    move(10, 1).setId("walk");
    tweens.custom([](float) {}, 1).setId("walk");
    tweens.custom([](float) {}, 1);
    EXPECT_EQ(tweens.killId("walk"), 2);
    EXPECT_EQ(tweens.activeCount(), 1u);
    // Only the tween without an id is left to count.
    EXPECT_EQ(tweens.killAll(), 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, RemovedTargetStopsQuietly) {
    Life life = std::make_shared<LifeToken>();
    int sets = 0;
    Tween t = tweens
                  .to([&] { return x; },
                      [&](float v) {
                          x = v;
                          ++sets;
                      },
                      10.0f, 1)
                  .setTarget(&life, life)
                  .onComplete([this] { log.push_back("complete"); })
                  .onUpdate([this] { log.push_back("update"); })
                  .onKill([this] { log.push_back("kill"); });
    frames(3);
    ASSERT_EQ(sets, 3);
    // The tween is not killed by hand: it must notice the dead life by itself, before it calls the
    // setter or a callback.
    life->alive = false;
    // The three frames so far logged updates, which would hide whether anything is called from
    // here on.
    log.clear();
    frames(120);
    EXPECT_EQ(sets, 3);
    EXPECT_TRUE(log.empty()) << "no callback touches a removed target";
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(tweens.isTweening(&life));
}

TEST_F(Tweens, PauseAndPlay) {
    Tween t = move(10, 1).setEase(Ease::Linear);
    seconds(0.25f);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    seconds(1);
    // The paused second does not count, so x is still at a quarter and goes on from there.
    EXPECT_NEAR(x, 2.5f, 1e-4);
    t.play();
    seconds(0.25f);
    EXPECT_NEAR(x, 5, 1e-4);
}

TEST_F(Tweens, CallbacksMayMakeAndKillTweensTheirOwnIncluded) {
    // Declared before the tween is made because the callback needs a handle to kill its own tween.
    Tween self;
    self = move(10, 1).onUpdate([&] {
        log.push_back("self update");
        self.kill();
    });
    Tween later = tweens.custom([](float) {}, 1);
    tweens.custom([](float) {}, 0).onComplete([&] {
        log.push_back("maker complete");
        later.kill();
        // Made and killed within the same callback, so it must not update even once.
        tweens.custom([&](float) { log.push_back("made update"); }, 1);
        tweens.killAll();
        // Made after killAll, so it survives. It is made during the first frame and logs once in
        // two frames, so its first update comes in the second.
        tweens.custom([&](float) { log.push_back("made after kill-all"); }, 1);
    });
    frames(2);
    EXPECT_THAT(log, ElementsAre("self update", "maker complete", "made after kill-all"));
    EXPECT_FALSE(later.isActive());
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(Tweens, ReplacingACallbackFromInsideItIsSafe) {
    Tween t = move(10, 1);
    t.onUpdate([&] {
        log.push_back("first");
        // Overwrites the callback that is running. The new one takes over from the next frame, so
        // "first" is logged once.
        t.onUpdate([&] { log.push_back("second"); });
    });
    frames(3);
    EXPECT_THAT(log, ElementsAre("first", "second", "second"));
}

TEST_F(Tweens, KilledFromATimedSequenceBeforeTheTweensMove) {
    move(10, 1).setTarget(this);
    // The lambda is a coroutine, so it takes what it needs as parameters. Those live in the
    // coroutine frame, while captures would be gone with the temporary lambda once it resumes.
    sequences.start(
        [](TweenManager& m, const void* key) -> Sequence {
            co_await nextFrame();
            m.killTarget(key);
        }(tweens, this),
        this);
    frames(3);
    EXPECT_EQ(x, 0) << "the sequence pass comes before the tweens in the frame";
}

}  // namespace
}  // namespace bw::test
