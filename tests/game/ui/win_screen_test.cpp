/*
 * Tests the win screen: its texts, the confetti, the coins tripled by a rewarded video, the boss
 * ticket and the rocket bar. Saved values are written before the scene loads, while fields of
 * WinUi and NewestStarUI are set after it, because loading brings new objects. Most tests open the
 * screen through PanelManager, which is the step that credits the rewards. The video tests then
 * follow the publisher's overlay and compare the saved coins with those from before.
 */
#include "game/ui/win_ui.h"

#include "game/core/panel_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/player_nav_mesh.h"
#include "game/ui/new_in_game.h"
#include "game/ui/newest_star_ui.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class WinScreenTest : public UiTest {
protected:
    WinUi& win() { return *WinUi::Instance; }
    void openWinScreen() { find<PanelManager>().EnableWinPanel(false); }
    int coins() { return read(keys::coins); }
    // The level paid `sum` coins while it was played.
    void levelPaid(int sum) {
        // Raises the saved coins and the level's own sum together; the win screen works from the
        // second.
        NewInGame::Instance->IncrementCash(sum);
        win().cashGainedThisLvl += sum;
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
        write(keys::lastMissionId, c.mission);
        write(keys::levelDisplay, 7);
        load();
        win().cashGainedThisLvl = 1234;
        NewestStarUI::Instance->totalSlices = 52;
        openWinScreen();
        EXPECT_EQ(win().winTxt->text, "LEVEL 7 CLEARED!");
        // 1234 is shortened to thousands with two decimals.
        EXPECT_EQ(win().cashEarnedTxt->text, "+1.23K");
        EXPECT_EQ(win().slicesDoneTxt->text, "52");
        EXPECT_EQ(win().rankGivenTxt->text, c.rank) << "mission " << c.mission;
        EXPECT_FALSE(win().settingsobj->activeSelf()) << "no settings on the win screen";
    }
}

TEST_F(WinScreenTest, ConfettiBurstsOnTheNinjaInALevelWithoutAnEndCutscene) {
    load();
    openWinScreen();
    Transform& ninja = PlayerNavMesh::Instance->transform();
    bool confetti = false;
    // The confetti must be a direct child of the ninja, so it moves with it.
    for (Transform* child : ninja.children()) confetti |= child->object().name == "Win Confetti";
    EXPECT_TRUE(confetti);
}

TEST_F(WinScreenTest, ABossLevelIsClearedWithoutANumber) {
    load("uiBOSS");
    // The screen is not opened here: the title is already set once the scene has loaded.
    EXPECT_EQ(win().winTxt->text, "CLEARED!");
}

TEST_F(WinScreenTest, TheWatchedVideoTriplesTheLevelsCoins) {
    load();
    levelPaid(40);
    const int afterLevel = coins();
    openWinScreen();
    win().TimesThreeRVClicked();
    ASSERT_NE(publisher().overlay(), nullptr) << "the video shows";
    EXPECT_EQ(publisher().overlay()->placement, "x3Cash");
    // Waits for the video's full length and half a second more, so its success has been reported.
    realSeconds(publisher().settings().overlaySeconds + 0.5f);
    // The level already paid 40, so the video adds 2 * 40 = 80, which makes 120.
    EXPECT_EQ(coins(), afterLevel + 80) << "three times the level's 40 in all";
    EXPECT_FALSE(win().x3BtnObj->activeSelf());
    EXPECT_EQ(NewInGame::Instance->cashTxt->text, std::to_string(afterLevel + 80));
    EXPECT_EQ(win().cashEarnedTxt->text, "+40") << "the screen keeps the single sum";
}

TEST_F(WinScreenTest, ASkippedOrMissingVideoPaysNothing) {
    load();
    levelPaid(40);
    const int afterLevel = coins();
    openWinScreen();
    win().TimesThreeRVClicked();
    frames(2);
    // Skipped after two frames; the full length is still waited out below, to catch a payment that
    // comes late.
    publisher().skipOverlay();
    realSeconds(publisher().settings().overlaySeconds + 0.5f);
    EXPECT_EQ(coins(), afterLevel);
    EXPECT_TRUE(win().x3BtnObj->activeSelf()) << "the offer stays";

    // With no video ready, the click must not open an overlay.
    publisher().settings().rewardedVideoReady = false;
    win().TimesThreeRVClicked();
    EXPECT_EQ(publisher().overlay(), nullptr);
    realSeconds(publisher().settings().overlaySeconds + 0.5f);
    EXPECT_EQ(coins(), afterLevel);
}

TEST_F(WinScreenTest, OpeningTheScreenTwiceCreditsTheRewardsOnce) {
    write(keys::rocketUnlockProgress, 0.5f);
    load();
    win().collectedBossTicket = true;
    openWinScreen();
    // A second credit would leave 2 tickets and carry the rocket progress past 0.84, which is 0.5
    // plus one step of 0.34.
    openWinScreen();
    EXPECT_EQ(read(keys::bossTicketsLeft), 1);
    EXPECT_FLOAT_EQ(read(keys::rocketUnlockProgress), 0.84f)
        << "one step of 34 % in the first scenes";
    levelPaid(10);
    // Reports the video's success directly, without showing one.
    win().TimesThreeRVDone(true);
    const int tripled = coins();
    win().TimesThreeRVDone(true);
    EXPECT_EQ(coins(), tripled) << "a second success report pays nothing more";
}

TEST_F(WinScreenTest, RocketBarCompletesARocketInALateScene) {
    // One step from 0.75 fills the bar in this scene, so a rocket is added and the saved progress
    // starts again at 0.
    write(keys::rocketUnlockProgress, 0.75f);
    load("uiLate");
    openWinScreen();
    EXPECT_EQ(read(keys::rocketsAvailable), 1) << "saved before the bar runs";
    EXPECT_EQ(read(keys::rocketsEarnedInTotal), 1);
    EXPECT_FLOAT_EQ(read(keys::rocketUnlockProgress), 0);
    // The text runs its own count from the old 75 %, although the save already holds 0.
    EXPECT_EQ(win().rocketProgressTxt->text, "76%") << "from 75 %, the first step at once";
    realSeconds(1.5f);
    EXPECT_EQ(win().rocketProgressTxt->text, "UNLOCKED!");
    EXPECT_FLOAT_EQ(win().rocketFillImg->fillAmount, 1);
    EXPECT_TRUE(win().rocketEarnedObj->activeSelf());
}

}  // namespace
}  // namespace bw::test
