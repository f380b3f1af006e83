/*
 * Drives the upgrade panel through its button handlers in a started level and checks what follows:
 * saved coins and levels, reported purchases, the sword in the hand and the panel's texts. A click
 * with enough coins pays and is reported; a click without them can lead to a rewarded video, which
 * raises the level without a payment. The health bar tests put armour and a saved level in place
 * first and then refresh the panel, which works the bar out from them.
 */
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/player/player_armour_piece.h"
#include "game/player/player_armour_set.h"
#include "tests/game/progression/level_fixture.h"

namespace bw::test {

namespace {

TEST_F(SwordsLevelTest, LevelStartsWithTheEquippedSwordsLookInTheHand) {
    SceneObject* sword = swordInHand();
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->name, "Bamboo Katana I");
    ASSERT_NE(sword->parentObject(), nullptr);
    EXPECT_EQ(sword->parentObject()->tag, "RightHand");
    EXPECT_NEAR(glm::distance(sword->transform().localPosition(), SwordKeeper::kHandOffset), 0,
                1e-5);
    EXPECT_EQ(panel().damageText->text, "LVL 1");
    EXPECT_EQ(panel().damagePriceText->text, "50");
    auto* trail = sword->getComponentInChildren<ParticleSystem>(true);
    ASSERT_NE(trail, nullptr);
    // The rate is 100 * level / 3: 33.3 here, 66.7 once a purchase has taken the sword to level 2.
    EXPECT_NEAR(trail->rateOverTime, 100.0f / 3, 1e-3) << "a third of the top rate at level 1";
    EXPECT_FLOAT_EQ(trail->startLifetimeMultiplier, 1.7f);
}

TEST_F(SwordsLevelTest, BuyingDamageWithEnoughCoinsPaysReportsAndLevelsTheSword) {
    write(keys::coins, 1000);
    panel().onDamageButtonClicked();
    frames(2);
    // The first upgrade costs 50, so 1000 becomes 950. The saved level counts from 0 and the
    // sword's from 1, which is why one purchase gives 1 in the save and 2 on the sword.
    EXPECT_EQ(read(keys::coins), 950);
    EXPECT_EQ(read(keys::damageUpgrade), 1);
    EXPECT_EQ(UpgradePanel::currentDamage(), 15);
    EXPECT_EQ(UpgradePanel::priceOfDamage(), 100);
    const auto bought = purchases();
    ASSERT_EQ(bought.size(), 1u);
    // The report carries the price just paid, not the next one of 100, together with the level
    // reached.
    EXPECT_EQ(bought[0]["params"]["cost"], 50) << bought[0];
    EXPECT_EQ(bought[0]["params"]["itemName"], "damageUpgrade");
    EXPECT_EQ(bought[0]["params"]["upgradeLevel"], 1);
    EXPECT_EQ(equipped().currentLevel, 2);
    ASSERT_NE(swordInHand(), nullptr);
    EXPECT_EQ(swordInHand()->name, "Bamboo Katana II");
    EXPECT_EQ(panel().damageText->text, "LVL 2");
    EXPECT_NE(savedFile().find("\"currentLevel\":2"), std::string::npos);
    EXPECT_NEAR(swordInHand()->getComponentInChildren<ParticleSystem>(true)->rateOverTime,
                200.0f / 3, 1e-3);
    EXPECT_NE(world().findObject("Sword Level Up Burst"), nullptr) << "the level-up burst plays";
    realSeconds(2.2f);
    EXPECT_EQ(world().findObject("Sword Level Up Burst"), nullptr) << "and is gone after 2 s";
}

TEST_F(SwordsLevelTest, ThirdDamageUpgradeOpensTheChoiceAndKeepsLevelThree) {
    // Enough for three upgrades at 50, 100 and 150, so a lack of coins cannot be what holds the
    // sword at level 3.
    write(keys::coins, 1000);
    panel().onDamageButtonClicked();
    panel().onDamageButtonClicked();
    frames(2);
    EXPECT_EQ(equipped().currentLevel, 3);
    EXPECT_EQ(swordInHand()->name, "Bamboo Katana III");
    EXPECT_TRUE(panel().newSwordPanel->activeSelf()) << "the damage button offers a new sword";
    EXPECT_FALSE(choiceShown());

    // The third click still takes the saved damage level from 2 to 3, but the sword does not
    // follow. Comparing the object itself, and not its name, shows that the one in the hand was
    // left in place.
    SceneObject* before = swordInHand();
    panel().onDamageButtonClicked();
    frames(2);
    EXPECT_EQ(read(keys::damageUpgrade), 3);
    EXPECT_EQ(equipped().currentLevel, 3);
    EXPECT_EQ(swordInHand(), before);
    EXPECT_TRUE(choiceShown());
    EXPECT_TRUE(keeper().choosingNewSword);
    EXPECT_TRUE(Log::contains("DISPLAY NEW SWORD UNLCOKED UI"));
}

struct ShortOfCoinsCase {
    int levelPointer;
    bool videoOffered;
};

class ShortOfCoinsTest : public SwordsLevelTest,
                         public ::testing::WithParamInterface<ShortOfCoinsCase> {
protected:
    // 49 is one coin short of the first price, 50. Coins and game level go in as the level starts,
    // so the button's colour and badge can be checked without a refresh.
    void SetUp() override { startLevel(49, GetParam().levelPointer); }
};

// Short of coins the button turns grey; from game level 5 on a video can pay instead.
TEST_P(ShortOfCoinsTest, ClickBuysNothingAndVideoOnlyFromLevelFive) {
    EXPECT_EQ(panel().damageButtonImage->colour, panel().unaffordableColour);
    EXPECT_EQ(panel().damageVideoBadge->activeSelf(), GetParam().videoOffered);
    panel().onDamageButtonClicked();
    EXPECT_EQ(read(keys::coins), 49);
    EXPECT_EQ(read(keys::damageUpgrade), 0);
    EXPECT_TRUE(purchases().empty());
    const auto videos = calls("showRewardedVideo");
    // Has to end the test on a wrong count, because videos[0] is read below.
    ASSERT_EQ(videos.size(), GetParam().videoOffered ? 1u : 0u);
    // With no video on offer there is nothing to watch, and the checks above are the whole case.
    if (!GetParam().videoOffered) return;
    EXPECT_EQ(videos[0]["placement"], "damageUpgrade");
    watchVideo();
    EXPECT_EQ(read(keys::damageUpgrade), 1) << "a watched video raises the level";
    EXPECT_EQ(read(keys::coins), 49) << "and costs nothing";
    // A level gained by video is not reported as a purchase, though the sword goes up as it does
    // after a paid one.
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(equipped().currentLevel, 2);
}

INSTANTIATE_TEST_SUITE_P(GameLevels, ShortOfCoinsTest,
                         ::testing::Values(ShortOfCoinsCase{3, false}, ShortOfCoinsCase{5, true}));

TEST_F(SwordsLevelTest, VideoNotReadyShowsTheBannerForOneSecond) {
    // At game level 6 a video can pay, so the click gets as far as asking for one. The refresh
    // lets the buttons take in the level that was written behind the panel's back.
    write(keys::levelPointer, 6);
    panel().refreshButtons();
    publisher().settings().rewardedVideoReady = false;
    panel().onHealthButtonClicked();
    EXPECT_TRUE(panel().warningBanner->activeSelf());
    EXPECT_EQ(panel().warningText->text, "AD NOT READY");
    realSeconds(1.2f);
    EXPECT_FALSE(panel().warningBanner->activeSelf());
    EXPECT_EQ(read(keys::healthUpgrade), 0);
}

TEST_F(SwordsLevelTest, HealthPurchaseRaisesTheHealthLevel) {
    // 60 covers the first price of 50 and leaves 10; the next price shown is then 100.
    write(keys::coins, 60);
    panel().onHealthButtonClicked();
    EXPECT_EQ(read(keys::coins), 10);
    EXPECT_EQ(read(keys::healthUpgrade), 1);
    EXPECT_EQ(UpgradePanel::currentHealth(), 45);
    const auto bought = purchases();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["params"]["itemName"], "healthUpgrade");
    EXPECT_EQ(panel().healthPriceText->text, "100");
}

}  // namespace

}  // namespace bw::test

namespace bw::test {

namespace {

struct HealthBarCase {
    int healthLevel;
    // Filled part of the bar's full width, counted within the current milestone, so it can differ
    // from the fraction in the label.
    float share;
    const char* label;
};

class HealthBarTest : public SwordsLevelTest,
                      public ::testing::WithParamInterface<HealthBarCase> {};

// The bar fills once per armour milestone M = 15 N + 30 and the label names the next multiple.
TEST_P(HealthBarTest, FillsPerArmourMilestone) {
    SceneObject* holder = world().createObject("Armour");
    auto* armour = holder->addComponent<PlayerArmourSet>();
    // Five pieces give M = 15 * 5 + 30 = 105. They have to be added before the refresh that works
    // out the milestone.
    for (int i = 0; i < 5; ++i)
        armour->addPiece(*world()
                              .createObject("Piece", &holder->transform())
                              ->addComponent<PlayerArmourPiece>());
    write(keys::healthUpgrade, GetParam().healthLevel);
    panel().refresh();
    EXPECT_NEAR(panel().healthFillBar->sizeDelta.x, panel().fillBarWidth * GetParam().share, 1e-3);
    EXPECT_EQ(panel().healthText->text, GetParam().label);
}

// Level 0 means 30 health, which fills 30/105 of the bar. Level 5 means 30 + 5 * 15 = 105, exactly
// one milestone: the bar starts again from empty and the label moves on to 210.
INSTANTIATE_TEST_SUITE_P(FivePieces, HealthBarTest,
                         ::testing::Values(HealthBarCase{0, 30.0f / 105, "30/105"},
                                           HealthBarCase{5, 0, "105/210"}));

}  // namespace

}  // namespace bw::test
