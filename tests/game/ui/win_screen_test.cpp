/*
 * Checks what the win screen shows and what it pays. The tests first record the level's coins and
 * slices, then open the screen through PanelManager and let time pass while the sum and the rocket
 * bar run. Rewards are saved at once, on opening or when the video reports success, and the texts
 * catch up later; saved keys and texts are therefore checked at different moments. A repeated
 * opening or a repeated video report must not pay again.
 */
#include "game/ui/win_screen.h"

#include "engine/slice/sliceable.h"
#include "game/core/panel_manager.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_group.h"
#include "game/player/route_walker.h"
#include "game/ui/level_hud.h"
#include "game/ui/slice_star_row.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class WinScreenTest : public UiTest {
protected:
    WinScreen& win() { return *WinScreen::instance; }
    void openWinScreen() { find<PanelManager>().enableWinPanel(false); }
    int coins() { return read(keys::coins); }
    // The level paid `sum` coins while it was played.
    void levelPaid(int sum) {
        // The balance and the level's sum are kept apart: this line raises what the player owns,
        // the next one what the screen shows and the video triples.
        LevelHud::instance->payCoins(sum);
        win().addLevelCoins(sum);
    }
    // A fight whose group was cut into `pieces` parts, counted into the level's slices.
    void foughtWithPieces(int pieces) {
        SceneObject* group = world().createObject("Group");
        auto* enemyGroup = group->addComponent<EnemyGroup>();
        for (int i = 0; i < pieces; ++i)
            world().createObject("Piece", &group->transform())->addComponent<Sliceable>();
        frames(1);
        // The order matters: refillStars() counts the pieces of this fight, and only then is there
        // a count to add to the level's total.
        SliceStarRow::instance->refillStars(enemyGroup);
        SliceStarRow::instance->addFightSlicesToTotal();
    }
};

TEST_F(WinScreenTest, ShowsTheLevelsCoinsSlicesAndARankTitleByMission) {
    struct Case {
        int mission;
        std::string rank;
    };
    const std::vector<Case> cases{
        {1, "SLICE MASTER!"}, {10, "IMPOSSIBLE"}, {19, "SPEED DEMON!"}, {27, "#1 NINJA!"}};
    for (const Case& c : cases) {
        // The keys are written before load(), so the scene comes up with this mission and level
        // number.
        write(keys::lastMissionId, c.mission);
        write(keys::levelDisplay, 7);
        load();
        win().addLevelCoins(1234);
        foughtWithPieces(52);
        openWinScreen();
        // The coin text counts up, so it is read only after the full time; 1234 then stands as
        // 1.23 thousand.
        realSeconds(WinScreen::kCountUpSeconds);
        EXPECT_EQ(win().titleText->text, "LEVEL 7 CLEARED!");
        EXPECT_EQ(win().levelCoinsText->text, "+1.23K");
        EXPECT_EQ(win().slicesText->text, "52");
        EXPECT_EQ(win().rankText->text, c.rank) << "mission " << c.mission;
        EXPECT_FALSE(win().settingsButton->activeSelf()) << "no settings on the win screen";
    }
}

TEST_F(WinScreenTest, ConfettiBurstsOnTheNinjaInALevelWithoutAnEndCutscene) {
    load();
    openWinScreen();
    Transform& ninja = RouteWalker::instance->transform();
    bool confetti = false;
    // Only the ninja's direct children are searched, so confetti placed elsewhere in the scene
    // would not count.
    for (Transform* child : ninja.children()) confetti |= child->object().name == "Win Confetti";
    EXPECT_TRUE(confetti);
}

TEST_F(WinScreenTest, ABossLevelIsClearedWithoutANumber) {
    load("uiBOSS");
    // The screen has not been opened yet, so the title must already be set when the scene has
    // loaded.
    EXPECT_EQ(win().titleText->text, "CLEARED!");
}

TEST_F(WinScreenTest, TheWatchedVideoTriplesTheLevelsCoins) {
    load();
    levelPaid(40);
    const int afterLevel = coins();
    openWinScreen();
    win().onTripleCoinsClicked();
    ASSERT_NE(publisher().overlay(), nullptr) << "the video shows";
    EXPECT_EQ(publisher().overlay()->placement, "x3Cash");
    // The extra half second lets the video end and report before the balance is read.
    realSeconds(publisher().settings().overlaySeconds + 0.5f);
    // The 40 coins were already paid during the level, so the video adds only the other 80.
    EXPECT_EQ(coins(), afterLevel + 80) << "three times the level's 40 in all";
    EXPECT_FALSE(win().tripleCoinsButton->activeSelf());
    EXPECT_EQ(LevelHud::instance->coinsText->text, std::to_string(afterLevel + 80));
    realSeconds(WinScreen::kCountUpSeconds);
    EXPECT_EQ(win().levelCoinsText->text, "+120") << "the sum counts on up to the triple";
}

TEST_F(WinScreenTest, TheSumCountsUpToTheLevelsCoinsAndOnToTheTriple) {
    load();
    levelPaid(40);
    openWinScreen();
    EXPECT_EQ(win().levelCoinsText->text, "+0") << "the count starts from nothing";
    // Never down, always reaching its target in its time.
    auto countsUpTo = [&](int target) {
        const int from = win().shownLevelCoins();
        int last = from;
        bool between = false;
        // The count's time in whole frames; adding a half before the cut to int rounds to the
        // nearest frame.
        for (int i = 0; i < int(WinScreen::kCountUpSeconds / kFrame + 0.5f); ++i) {
            frames(1);
            EXPECT_GE(win().shownLevelCoins(), last);
            last = win().shownLevelCoins();
            // Set once a frame shows a number strictly between start and target, such as 17 on the
            // way from 0 to 40. A jump straight to the target would leave it false.
            between |= last > from && last < target;
        }
        EXPECT_TRUE(between) << "it counts, rather than jumping";
        EXPECT_EQ(win().shownLevelCoins(), target);
    };
    countsUpTo(40);
    EXPECT_EQ(win().levelCoinsText->text, "+40");
    // The success report is given directly, without playing a video, so that only the counting is
    // under test.
    win().onTripleCoinsVideoDone(true);
    EXPECT_EQ(win().shownLevelCoins(), 40) << "the triple counts on from the sum";
    countsUpTo(120);
    EXPECT_EQ(win().levelCoinsText->text, "+120");
    win().onTripleCoinsVideoDone(true);
    realSeconds(WinScreen::kCountUpSeconds);
    EXPECT_EQ(win().levelCoinsText->text, "+120") << "a second report counts no further";

    // Skipping the count shows the amount at once.
    load();
    levelPaid(1234);
    openWinScreen();
    // Two frames leave the count unfinished, so the jump below has something to skip.
    frames(2);
    win().showLevelCoins();
    EXPECT_EQ(win().levelCoinsText->text, "+1.23K");
    // Further frames must not let the old count write over the full amount.
    frames(5);
    EXPECT_EQ(win().levelCoinsText->text, "+1.23K");
}

TEST_F(WinScreenTest, ASkippedOrMissingVideoPaysNothing) {
    load();
    levelPaid(40);
    const int afterLevel = coins();
    openWinScreen();
    win().onTripleCoinsClicked();
    frames(2);
    publisher().skipOverlay();
    // Waits as long as the whole video would have taken, so a payment that came late would be
    // noticed.
    realSeconds(publisher().settings().overlaySeconds + 0.5f);
    EXPECT_EQ(coins(), afterLevel);
    EXPECT_TRUE(win().tripleCoinsButton->activeSelf()) << "the offer stays";

    publisher().settings().rewardedVideoReady = false;
    win().onTripleCoinsClicked();
    EXPECT_EQ(publisher().overlay(), nullptr);
    realSeconds(publisher().settings().overlaySeconds + 0.5f);
    EXPECT_EQ(coins(), afterLevel);
}

TEST_F(WinScreenTest, OpeningTheScreenTwiceCreditsTheRewardsOnce) {
    write(keys::rocketUnlockProgress, 0.5f);
    load();
    win().awardBossTicket();
    openWinScreen();
    openWinScreen();
    EXPECT_EQ(read(keys::bossTicketsLeft), 1);
    // From 0.5 one step leads to 0.84; a second credit would have carried it past a full rocket.
    EXPECT_FLOAT_EQ(read(keys::rocketUnlockProgress), 0.84f)
        << "one step of 34 % in the first scenes";
    levelPaid(10);
    win().onTripleCoinsVideoDone(true);
    const int tripled = coins();
    win().onTripleCoinsVideoDone(true);
    EXPECT_EQ(coins(), tripled) << "a second success report pays nothing more";
}

TEST_F(WinScreenTest, RocketBarCompletesARocketInALateScene) {
    write(keys::rocketUnlockProgress, 0.75f);
    load("uiLate");
    openWinScreen();
    // No time has passed since opening, so the reward is kept even if the player leaves during the
    // animation.
    EXPECT_EQ(read(keys::rocketsAvailable), 1) << "saved before the bar runs";
    EXPECT_EQ(read(keys::rocketsEarnedInTotal), 1);
    EXPECT_FLOAT_EQ(read(keys::rocketUnlockProgress), 0);
    EXPECT_EQ(win().rocketProgressText->text, "76%") << "from 75 %, the first step at once";
    realSeconds(1.5f);
    EXPECT_EQ(win().rocketProgressText->text, "UNLOCKED!");
    // The bar stays full on screen although the saved progress is already back at 0.
    EXPECT_FLOAT_EQ(win().rocketFill->fillAmount, 1);
    EXPECT_TRUE(win().rocketEarnedBadge->activeSelf());
}

}  // namespace
}  // namespace bw::test
