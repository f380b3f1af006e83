/*
 * Samples small hand-made tracks and converts play time to clip time, with no engine or scene
 * involved. The track tests build keys with track() and compare sample() with values worked out by
 * hand for each interpolation, inside the keys, beyond them and across a loop's seam.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"

namespace bw::test {
namespace {

// Fills all four components with the value, though width is 1 and the tests read just x. Keys are
// given in rising time.
AnimationTrack track(Interpolation interpolation, std::vector<std::pair<float, float>> keys) {
    AnimationTrack t;
    t.width = 1;
    t.interpolation = interpolation;
    for (auto [time, value] : keys) t.keys.push_back({time, glm::vec4(value)});
    return t;
}

struct SampleCase {
    Interpolation interpolation;
    float time;
    float expected;
};

class TrackSampleTest : public ::testing::TestWithParam<SampleCase> {};

// Keys 0, 10, 0 at 0, 1 and 2 s: linear at 0.25 gives 2.5, and step holds 0 until the key at 1 is
// reached. Times outside the keys take the nearest end value.
TEST_P(TrackSampleTest, SamplesBetweenAndBeyondKeys) {
    const auto [interpolation, time, expected] = GetParam();
    const AnimationTrack t = track(interpolation, {{0, 0}, {1, 10}, {2, 0}});
    EXPECT_NEAR(t.sample(time, false, 2).x, expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Interpolations, TrackSampleTest,
    ::testing::Values(
        SampleCase{Interpolation::Linear, 0.25f, 2.5f}, SampleCase{Interpolation::Linear, 1.5f, 5},
        SampleCase{Interpolation::Step, 0.99f, 0}, SampleCase{Interpolation::Step, 1.0f, 10},
        // Open ends come to rest: a smooth start eases in (smoothstep).
        SampleCase{Interpolation::Smooth, 0.5f, 5},
        SampleCase{Interpolation::Smooth, 0.25f, 10 * 0.15625f},
        SampleCase{Interpolation::Smooth, 1.0f, 10}, SampleCase{Interpolation::Smooth, -1.0f, 0},
        SampleCase{Interpolation::Smooth, 3.0f, 0}));

TEST(TrackSample, SmoothKeysPassThroughTheMiddleKeyWithoutAKink) {
    const AnimationTrack t = track(Interpolation::Smooth, {{0, 0}, {1, 1}, {2, 2}});
    // Evenly rising keys make a straight line through the middle key.
    EXPECT_NEAR(t.sample(0.9f, false, 2).x, 0.9f, 0.02f);
    EXPECT_NEAR(t.sample(1.1f, false, 2).x, 1.1f, 0.02f);
}

TEST(TrackSample, ALoopEasesThroughItsSeam) {
    // A wave keyed 0, 1, 0, -1, 0: at the seam its slope carries on instead of stopping.
    const AnimationTrack t =
        track(Interpolation::Smooth, {{0, 0}, {1, 1}, {2, 0}, {3, -1}, {4, 0}});
    // An open track that starts flat is at about 0.028 here (3 * 0.01 - 2 * 0.001), so a value
    // above 0.08 shows that the loop keeps its slope.
    const float justAfter = t.sample(0.1f, true, 4).x;
    const float justBefore = t.sample(3.9f, true, 4).x;
    EXPECT_GT(justAfter, 0.08f);
    EXPECT_LT(justBefore, -0.08f);
    // An open track rests at its ends instead.
    EXPECT_LT(t.sample(0.1f, false, 4).x, 0.05f);
}

TEST(ClipTime, LoopsWrapAndOneShotsHold) {
    AnimationClip clip;
    clip.length = 2;
    EXPECT_FLOAT_EQ(clip.clipTime(0.25), 0.5f);
    EXPECT_FLOAT_EQ(clip.clipTime(3.0), 2.0f);
    EXPECT_FLOAT_EQ(clip.clipTime(-1.0), 0.0f);
    clip.loop = true;
    EXPECT_FLOAT_EQ(clip.clipTime(3.25), 0.5f);
}

}  // namespace
}  // namespace bw::test
