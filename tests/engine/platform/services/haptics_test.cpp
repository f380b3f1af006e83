/*
 * Checks the table that turns each haptic kind into a strength and a length, then the recorder
 * that stands in for a device. Scaled pulses pass through the recorder, which applies the scale to
 * the table's strength and keeps a bounded list that the tests read back.
 */
#include "engine/platform/services/haptics.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using ::testing::ElementsAre;

constexpr HapticKind kKinds[] = {HapticKind::Selection, HapticKind::Success, HapticKind::Failure,
                                 HapticKind::Soft,      HapticKind::Medium,  HapticKind::Heavy};

TEST(Haptics, EveryKindIsAFeltPulseAndTheImpactsRiseInStrength) {
    for (HapticKind k : kKinds) {
        const HapticPulse p = hapticPulseOf(k);
        EXPECT_GT(p.strength, 0) << hapticName(k);
        EXPECT_LE(p.strength, 1) << hapticName(k);
        EXPECT_GT(p.seconds, 0) << hapticName(k);
        EXPECT_LT(p.seconds, 0.5f) << hapticName(k);
    }
    // Two strict comparisons in a chain also give Soft below Heavy.
    EXPECT_LT(hapticPulseOf(HapticKind::Soft).strength, hapticPulseOf(HapticKind::Medium).strength);
    EXPECT_LT(hapticPulseOf(HapticKind::Medium).strength,
              hapticPulseOf(HapticKind::Heavy).strength);
    EXPECT_GT(hapticPulseOf(HapticKind::Failure).seconds, hapticPulseOf(HapticKind::Soft).seconds)
        << "a defeat is felt longer than a slice";
}

TEST(Haptics, TheScaleReachesEachPulseAndNothingIsPlayedAtZero) {
    RecordingHaptics h;
    h.pulse(HapticKind::Heavy, 0.5f);
    h.pulse(HapticKind::Heavy, 0);
    h.pulse(HapticKind::Heavy, 3);  // held to full strength
    // Three calls leave two records: the one at scale zero is dropped, so index 1 is the call with
    // scale 3.
    ASSERT_EQ(h.played().size(), 2u);
    EXPECT_FLOAT_EQ(h.played()[0].strength, hapticPulseOf(HapticKind::Heavy).strength * 0.5f);
    EXPECT_FLOAT_EQ(h.played()[1].strength, hapticPulseOf(HapticKind::Heavy).strength);
    EXPECT_FLOAT_EQ(h.played()[0].seconds, hapticPulseOf(HapticKind::Heavy).seconds);
}

TEST(Haptics, ALongSessionKeepsOnlyTheLatestPulses) {
    RecordingHaptics h;
    // Filling to three times the limit forces old pulses out, and the different last kind shows
    // that the newest is the one kept.
    for (size_t i = 0; i < RecordingHaptics::kMaxKeptPulses * 3; ++i) h.pulse(HapticKind::Soft);
    h.pulse(HapticKind::Failure);
    EXPECT_EQ(h.played().size(), RecordingHaptics::kMaxKeptPulses);
    EXPECT_EQ(h.played().back().kind, HapticKind::Failure);
    h.clear();
    h.pulse(HapticKind::Success);
    EXPECT_THAT(h.pulses(), ElementsAre(HapticKind::Success));
}

}  // namespace
}  // namespace bw::test
