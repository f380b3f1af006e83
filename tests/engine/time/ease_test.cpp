/*
 * Checks the easing curves by sweeping every enum value for the rules they share, then comparing
 * chosen points with known results. The sweeps turn an index into an Ease and use easeName() to
 * label failures and to pick out the InOut forms, so they rely on the names being right; the last
 * test checks those names against easeFromName().
 */
#include "engine/time/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// Holds only while InOutBounce is the last enumerator and the values run from 0 without gaps; an
// ease added after it would go untested.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
        // Input outside 0 to 1 gives the end values, even for curves that overshoot in between.
        EXPECT_EQ(ease(e, -0.5f), 0.0f);
        EXPECT_EQ(ease(e, 1.5f), 1.0f);
        // No jump next to the ends (a sign or branch slip shows up here).
        EXPECT_NEAR(ease(e, 1e-4f), 0.0f, 0.02f);
        // The slack is for steep ends: InCirc is still about 0.014 short of 1 here.
        EXPECT_NEAR(ease(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, KnownPoints) {
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    // Results may leave 0 to 1: InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0877. In
    // and Out forms mirror each other, as in InBounce 0.234375 = 1 - 0.765625.
    for (const auto& c : cases)
        EXPECT_NEAR(ease(c.ease, c.t), c.expected, 1e-5f) << easeName(c.ease) << " at " << c.t;
}

TEST(Ease, InOutFormsAreSymmetricAboutTheMiddle) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        if (!easeName(e).starts_with("InOut")) continue;
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_NEAR(ease(e, 0.5f), 0.5f, 1e-5f);
        // For InOutQuad this is 0.08 + 0.92.
        EXPECT_NEAR(ease(e, 0.2f) + ease(e, 0.8f), 1.0f, 1e-5f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    EXPECT_EQ(easeName(Ease::InOutQuad), "InOutQuad");
    EXPECT_EQ(easeName(Ease::OutBack), "OutBack");
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        // easeFromName() returns an optional; an empty one compares unequal to e, so an unknown
        // name fails here without being read.
        EXPECT_EQ(easeFromName(easeName(e)), e) << easeName(e);
    }
    EXPECT_FALSE(easeFromName("outquad").has_value());
    EXPECT_FALSE(easeFromName("Quad").has_value());
    EXPECT_FALSE(easeFromName("").has_value());
}

}  // namespace
}  // namespace bw
