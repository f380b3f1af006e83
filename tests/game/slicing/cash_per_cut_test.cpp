/*
 * Checks when a cut pays coins and how many. Payments land in the saved coins, so the tests
 * compare that total before and after. The size of one payment comes from the saved upgrade levels
 * at the time updateCoinsPerCut runs.
 */
#include <vector>

#include "game/core/saved_keys.h"
#include "game/slicing/cut_payout.h"
#include "game/ui/level_hud.h"
#include "slicing_test.h"

namespace bw::test {
namespace {

class CashPerCutTest : public SlicingTest {
protected:
    CashPerCutTest() {
        display = world().createObject("In Game")->addComponent<LevelHud>();
        pool = world().createObject("Slicing")->addComponent<CutPayout>();
        frames();
    }
    int paidCoins() { return read(keys::coins); }

    LevelHud* display = nullptr;
    CutPayout* pool = nullptr;
};

struct GapCase {
    const char* what;
    float timeScale;
    int gapFrames;  // real frames of 1/60 s between the two cuts
    int payments;
};

// The cool-down is real time, so slow motion does not stretch it.
TEST_F(CashPerCutTest, ACutPaysAtMostOncePerTenthOfASecondOfRealTime) {
    const std::vector<GapCase> cases = {
        {"0.05 s apart at normal speed", 1, 3, 1},
        {"0.05 s apart in slow motion", 0.1f, 3, 1},
        {"0.15 s apart in slow motion", 0.1f, 9, 2},
        {"0.15 s apart at normal speed", 1, 9, 2},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine().time().setTimeScale(c.timeScale);
        frames(12);  // any earlier cool-down is over
        const int before = paidCoins();
        pool->payForCut();
        // In slow motion 9 frames are 0.15 s of real time but 0.015 s of game time, so a cool-down
        // on game time would refuse the second cut.
        frames(c.gapFrames);
        pool->payForCut();
        EXPECT_EQ(paidCoins() - before, c.payments * pool->coinsPerCut);
    }
}

TEST_F(CashPerCutTest, AFrozenGameHoldsTheCoolDown) {
    pool->payForCut();
    // Read after the first payment, so the second has to add nothing. The 30 frames are 0.5 s of
    // real time, five times the cool-down, yet none of it counts while the scale is 0.
    const int before = paidCoins();
    engine().time().setTimeScale(0);
    frames(30);
    pool->payForCut();
    EXPECT_EQ(paidCoins(), before);
}

struct PriceCase {
    int damageLevel, healthLevel;
    // The average price just labels a failure: levels 30 and 27 give (1550 + 1400 + 50) / 3 =
    // 1000. The call limits in the table are 0.6 of it, here 600.
    int averagePrice, coinsPerCut, maxCallsPerCut;
};

TEST_F(CashPerCutTest, CoinsPerCutFollowTheAverageUpgradePrice) {
    const std::vector<PriceCase> cases = {
        {0, 0, 50, 2, 30},
        {3, 3, 150, 2, 90},
        {30, 27, 1000, 10, 600},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.averagePrice);
        write(keys::damageUpgrade, c.damageLevel);
        write(keys::healthUpgrade, c.healthLevel);
        // coinsPerCut is a stored value, so it is worked out again after the levels change.
        pool->updateCoinsPerCut();
        EXPECT_EQ(pool->coinsPerCut, c.coinsPerCut);
        EXPECT_EQ(pool->maxPaymentsPerCut(), c.maxCallsPerCut);
    }
}

}  // namespace
}  // namespace bw::test
