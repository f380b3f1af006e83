/*
 * Checks how the pieces cut in a fight fill a row of three stars and how full stars become coins.
 * A test loads a scene, builds an enemy group with the wanted number of pieces and lets the row
 * count them; hiding the row then ends the fight. At that moment the win screen's sum grows, while
 * the saved balance follows only when the coins arrive. The row, the HUD and the win screen are
 * reached through static instances, so load() has to come before the helpers.
 */
#include <algorithm>

#include "engine/slice/sliceable.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_group.h"
#include "game/ui/level_hud.h"
#include "game/ui/slice_star.h"
#include "game/ui/slice_star_row.h"
#include "game/ui/win_screen.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class StarRewardTest : public UiTest {
protected:
    SliceStarRow& stars() { return *SliceStarRow::instance; }
    std::vector<float> fills() {
        std::vector<float> out;
        // The order of rowStars is kept, so the first entry belongs to the star with the goal of
        // 15.
        for (const Ref<SliceStar>& star : stars().rowStars) out.push_back(star->fill());
        return out;
    }
    // A fight's group whose bodies have been cut into `pieces` parts, counted and shown.
    void fightWithPieces(int pieces) {
        stars().setShown(true);
        LevelHud::instance->resetFightCoins(true);
        SceneObject* group = world().createObject("Group");
        auto* eg = group->addComponent<EnemyGroup>();
        for (int i = 0; i < pieces; ++i)
            world().createObject("Piece", &group->transform())->addComponent<Sliceable>();
        frames(1);
        stars().refillStars(eg);
    }
    int coins() { return read(keys::coins); }
};

TEST_F(StarRewardTest, FillsFollowThePiecesPerStar) {
    load();
    // Each star takes 15 pieces before the next begins: 31 pieces fill two stars and leave 1/15 in
    // the third.
    struct Case {
        int pieces;
        std::vector<float> fills;
        int fullStars;
    };
    const std::vector<Case> cases{{0, {0, 0, 0}, 0},
                                  {14, {14 / 15.0f, 0, 0}, 0},
                                  {15, {1, 0, 0}, 1},
                                  {31, {1, 1, 1 / 15.0f}, 2},
                                  {47, {1, 1, 1}, 4}};
    for (const Case& c : cases) {
        // A newly loaded scene starts from zero slices, so no row adds to the one before.
        load();
        fightWithPieces(c.pieces);
        const std::vector<float> got = fills();
        ASSERT_EQ(got.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], c.fills[i], 1e-6f) << c.pieces << " star " << i;
        EXPECT_EQ(stars().fullStars, c.fullStars) << c.pieces;
        EXPECT_EQ(stars().fightSlices, c.pieces);
    }
}

TEST_F(StarRewardTest, GoalsAreFifteenThirtyFortyFive) {
    load();
    std::vector<std::string> goals;
    for (const Ref<SliceStar>& star : stars().rowStars) goals.push_back(star->goalText->text);
    EXPECT_EQ(goals, (std::vector<std::string>{"15", "30", "45"}));
}

TEST_F(StarRewardTest, FullStarsPayTheAveragePriceOverTwentyEach) {
    // Levels 10 and 4 give prices of 550 and 250; with 50 the average is 283.3, and a twentieth of
    // that is 14.2, paid as 14. The fraction is dropped: without upgrades 2.5 becomes 2.
    struct Case {
        int damageLevel, healthLevel;
        int pieces;
        int paidPerStar;
        int stars;
    };
    // Prices 50d + 50 and 50h + 50; the average of both and 50, over 20.
    const std::vector<Case> cases{{0, 0, 47, 2, 3}, {3, 3, 31, 7, 2}, {10, 4, 16, 14, 1}};
    for (const Case& c : cases) {
        load();
        write(keys::damageUpgrade, c.damageLevel);
        write(keys::healthUpgrade, c.healthLevel);
        // The payout is measured as a difference, so it does not matter what balance a row starts
        // with.
        const int before = coins();
        fightWithPieces(c.pieces);
        stars().setShown(false);
        EXPECT_EQ(WinScreen::instance->levelCoins(), c.stars * c.paidPerStar) << "counted at once";
        EXPECT_EQ(coins(), before) << "paid when the coins arrive";
        realSeconds(1.5f);
        EXPECT_EQ(coins() - before, c.stars * c.paidPerStar)
            << c.damageLevel << "/" << c.healthLevel;
        EXPECT_EQ(stars().totalSlices(), c.pieces);
        EXPECT_EQ(stars().fightSlices, 0);
    }
}

TEST_F(StarRewardTest, AFightWithoutAFullStarPaysNothingAndHidesTheFightCoins) {
    load();
    const int before = coins();
    // One piece short of the first star's 15.
    fightWithPieces(14);
    Text& fightCoins = *LevelHud::instance->fightCoinsText;
    stars().setShown(false);
    realSeconds(0.5f);
    EXPECT_TRUE(fightCoins.object().activeSelf()) << "still up before 0.6 s";
    realSeconds(0.2f);
    EXPECT_FALSE(fightCoins.object().activeSelf());
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(WinScreen::instance->levelCoins(), 0);
}

TEST_F(StarRewardTest, StarCoinsFlyInSlowMotionWithTheMultiplierOfABossLevel) {
    load("uiBOSS");
    const int before = coins();
    fightWithPieces(15);
    // Slowed down before the row is hidden, so the whole flight of the coins runs in slow motion.
    engine().time().setTimeScale(0.1f);
    stars().setShown(false);
    realSeconds(8);  // the scale-up runs in game time, a tenth of the speed
    EXPECT_EQ(coins() - before, 2 * 2) << "2 coins doubled in the boss level";
    EXPECT_EQ(WinScreen::instance->levelCoins(), 2) << "the level's sum before the multiplier";
}

}  // namespace
}  // namespace bw::test
