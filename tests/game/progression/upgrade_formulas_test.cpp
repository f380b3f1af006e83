/*
 * Checks the static price, damage and health formulas, and the two figures built on them, against
 * fixed numbers. Levels go in through the saved keys and the formulas read them back, so a write
 * has to come before the calls it should affect. The bar divisor is tried without a fixture, on
 * plain arguments.
 */
#include "game/progression/upgrade_panel.h"

#include <limits>

#include "tests/game/progression/swords_test.h"

namespace bw::test {

namespace {

struct FormulaCase {
    int level;
    int price, damage, health;
};

class UpgradeFormulasTest : public SwordsTest, public ::testing::WithParamInterface<FormulaCase> {};

// The formulas work with no upgrade panel in the scene: everything reads the saved levels.
TEST_P(UpgradeFormulasTest, PricesAndValuesFollowTheSavedLevels) {
    const FormulaCase c = GetParam();
    write(keys::damageUpgrade, c.level);
    write(keys::healthUpgrade, c.level);
    EXPECT_EQ(UpgradePanel::priceOfDamage(), c.price);
    EXPECT_EQ(UpgradePanel::priceOfHealth(), c.price);
    EXPECT_EQ(UpgradePanel::currentDamage(), c.damage);
    EXPECT_EQ(UpgradePanel::currentHealth(), c.health);
    // A fixed 50 joins the two prices before the division by 3, and the remainder is dropped: at
    // level 1, (2 * 100 + 50) / 3 is 83.
    EXPECT_EQ(UpgradePanel::averagePrice(), (2 * c.price + 50) / 3);
}

// Price is 50 * (level + 1), damage 10 + 5 * level, health 30 + 15 * level; the last row therefore
// means a ceiling of 1,000,000 levels.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeFormulasTest,
                         ::testing::Values(FormulaCase{0, 50, 10, 30}, FormulaCase{1, 100, 15, 45},
                                           FormulaCase{5, 300, 35, 105},
                                           FormulaCase{20, 1050, 110, 330},
                                           // A saved level far past play is held to the top.
                                           FormulaCase{std::numeric_limits<int>::max(), 50'000'050,
                                                       5'000'010, 15'000'030}));

TEST_F(SwordsTest, AveragePriceMixesBothLevelsWithWholeDivision) {
    write(keys::damageUpgrade, 1);                // 100
    write(keys::healthUpgrade, 0);                // 50
    EXPECT_EQ(UpgradePanel::averagePrice(), 66);  // 200 / 3
}

TEST(levelBarDivisor, ThirdsOutsidePrestigeAndRoomForTheNextLevelIn) {
    EXPECT_EQ(UpgradePanel::levelBarDivisor(2, false), 3);
    // Both prestige values fit the larger of 10 and level + 1.
    EXPECT_EQ(UpgradePanel::levelBarDivisor(4, true), 10);
    EXPECT_EQ(UpgradePanel::levelBarDivisor(12, true), 13);
}

}  // namespace

}  // namespace bw::test
