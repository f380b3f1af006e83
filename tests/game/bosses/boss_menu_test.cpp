/*
 * Drives the boss menu from a regular level by tapping buttons found through the operation bound
 * to them, then checks the menu, the saved keys and the active scene. Tickets, the highest open
 * boss and the unlocked flag are saved before loadLevel, because the button and the menu take
 * their state from them. Most tests then call openMenu, and a challenge ends either in the boss
 * level or still in level 1.
 */
#include "game/bosses/boss_menu.h"

#include "engine/platform/services/local_publisher.h"
#include "game/bosses/boss_button.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/progression/upgrade_panel.h"
#include "tests/game/bosses/boss_test.h"

namespace bw::test {
namespace {

class BossMenuTest : public BossTest {
protected:
    // Passes true so that the menu is found while closed, when its object is inactive; menuOpen
    // depends on this to answer false instead of dereferencing null.
    BossMenu& menu() { return *world().findComponent<BossMenu>(true); }
    BossButton& bossButton() { return *world().findComponent<BossButton>(true); }
    bool menuOpen() { return menu().object().activeInHierarchy(); }
    // Needs a loaded level and an unlocked boss button, since a locked one shows a hint instead. A
    // failed ASSERT leaves this helper alone, and the calling test goes on.
    void openMenu() {
        ASSERT_TRUE(tap("onBossButtonClicked"));
        ASSERT_TRUE(menuOpen());
    }
};

TEST_F(BossMenuTest, TheBossButtonStaysLockedUntilTheFirstTicket) {
    loadLevel();
    EXPECT_TRUE(bossButton().lockedLook->activeSelf());
    ASSERT_TRUE(tap("onBossButtonClicked")) << "a locked button still says why";
    EXPECT_FALSE(menuOpen());
    ASSERT_NE(UpgradePanel::instance, nullptr);
    EXPECT_EQ(UpgradePanel::instance->warningText->text, BossButton::kLockedHint);

    write(keys::bossTicketsLeft, 1);
    // The level is loaded again after each change of the key, so the button is judged by what it
    // shows on a fresh load.
    loadLevel();
    EXPECT_FALSE(bossButton().lockedLook->activeSelf());
    EXPECT_TRUE(bossButton().exclamation->activeSelf()) << "a ticket is waiting";
    // This saved flag, not the ticket count, keeps the button open once the last ticket is spent,
    // as the next step shows with 0 tickets.
    EXPECT_EQ(read(keys::hasBossTicketBeenUnlocked), 1);

    write(keys::bossTicketsLeft, 0);
    loadLevel();
    EXPECT_FALSE(bossButton().lockedLook->activeSelf()) << "once open, it stays open";
    EXPECT_FALSE(bossButton().exclamation->activeSelf());
}

TEST_F(BossMenuTest, TheClosedMenuNeverBlocksTheStartTouchAndTheOpenOneDoes) {
    write(keys::bossTicketsLeft, 1);
    loadLevel();
    // Mend of an obvious fault: the menu is inactive while closed.
    EXPECT_FALSE(menuOpen());
    openMenu();
    // Called directly with the menu open: the state must stay Menu, or touches meant for the boss
    // menu would start the level behind it.
    GameManager::instance->checkForStartingTouch();
    EXPECT_EQ(GameManager::instance->state(), GameState::Menu);
    tap("close");
    EXPECT_FALSE(menuOpen());
    realSeconds(0.5f);
    input().tap(frameCount() + 1, kOpenGround);
    frames(3);
    EXPECT_EQ(GameManager::instance->state(), GameState::GamePlay);
}

TEST_F(BossMenuTest, OpensOnTheFirstUnbeatenBossWithTheOnesBeforeItCleared) {
    write(keys::bossTicketsLeft, 2);
    write(keys::bossNumber, 2);
    loadLevel();
    openMenu();
    EXPECT_EQ(menu().shownBoss(), 2);
    // Boss numbers are saved from 0 and shown from 1, so boss 2 is titled "3.". Its multiplier is
    // 2 + 0.25 * (2 - 1) = 2.25.
    EXPECT_EQ(menu().nameText->text, "3. FROST RONIN");
    EXPECT_EQ(menu().multiplierText->text, "X2.25");
    EXPECT_EQ(menu().ticketsText->text, "2");
    EXPECT_FALSE(menu().noTicketNotice->activeSelf());
    EXPECT_FALSE(menu().clearedBadge->activeSelf());
    tap("onLeftClicked");
    EXPECT_EQ(menu().shownBoss(), 1);
    // Boss 1 lies below the saved number 2 and so counts as beaten; boss 2 itself is open but not
    // yet cleared.
    EXPECT_TRUE(menu().clearedBadge->activeSelf());

    write(keys::bossNumber, 40);
    loadLevel();
    openMenu();
    EXPECT_EQ(menu().shownBoss(), int(menu().bosses.size()) - 1) << "past the last: the last";
}

TEST_F(BossMenuTest, ArrowsStopAtEitherEnd) {
    write(keys::bossTicketsLeft, 1);
    // A number past the list makes the menu open on its last boss, so the first tap to the right
    // already meets the end.
    write(keys::bossNumber, 10);
    loadLevel();
    openMenu();
    const int last = int(menu().bosses.size()) - 1;
    tap("onRightClicked");
    EXPECT_EQ(menu().shownBoss(), last);
    EXPECT_TRUE(logged("INDEX OUTSIDE, return"));
    // Starting at index last, the first last steps reach boss 0 and the other two push against the
    // end, where the index must neither go negative nor wrap round.
    for (int i = 0; i < last + 2; ++i) menu().switchBoss(false);
    EXPECT_EQ(menu().shownBoss(), 0);
    EXPECT_EQ(menu().nameText->text, "1. ONI BRUTE");
}

TEST_F(BossMenuTest, ALockedBossCannotBeChallenged) {
    write(keys::bossTicketsLeft, 1);
    loadLevel();
    openMenu();
    // No boss number was saved, so boss 0 is the one open boss and a single step to the right
    // shows a locked one.
    tap("onRightClicked");
    EXPECT_EQ(menu().shownBoss(), 1);
    EXPECT_FALSE(menu().challengeButton->interactable);
    for (const Ref<SceneObject>& lock : menu().locks) EXPECT_TRUE(lock->activeSelf());
    // The button is still laid out though not interactable, so the tap lands on it; the ticket and
    // the scene must stay as they were.
    tap("onChallengeClicked");
    EXPECT_EQ(read(keys::bossTicketsLeft), 1);
    EXPECT_EQ(engine().scenes().activeName(), "1");
    tap("onLeftClicked");
    EXPECT_TRUE(menu().challengeButton->interactable);
    for (const Ref<SceneObject>& lock : menu().locks) EXPECT_FALSE(lock->activeSelf());
}

TEST_F(BossMenuTest, AChallengeSpendsOneTicketOnTheShownBoss) {
    write(keys::bossTicketsLeft, 1);
    write(keys::bossNumber, 3);
    loadLevel();
    openMenu();
    tap("onLeftClicked");
    tap("onChallengeClicked");
    EXPECT_EQ(read(keys::bossTicketsLeft), 0);
    // The menu opened on boss 3 and moved one to the left, so 2 must be saved: the boss on show
    // counts, not the highest open one.
    EXPECT_EQ(read(keys::bossNumberClicked), 2);
    // The scene change is not complete at once, so frames are run before the active scene is read.
    frames(2);
    EXPECT_EQ(engine().scenes().activeName(), "BOSS_LVL");
}

TEST_F(BossMenuTest, WithoutATicketAWatchedVideoOpensTheFightAndNoVideoDoesNothing) {
    struct Case {
        bool videoReady;
        bool watched;
        const char* scene;
    };
    // The cases are no video ready, a video skipped early and a video watched to its end; the last
    // alone leads to the fight.
    for (const Case c :
         {Case{false, false, "1"}, Case{true, false, "1"}, Case{true, true, "BOSS_LVL"}}) {
        write(keys::bossTicketsLeft, 0);
        write(keys::bossNumberClicked, 0);
        // With no tickets left, this flag is what keeps the boss button open, and without it
        // openMenu would fail.
        write(keys::hasBossTicketBeenUnlocked, 1);
        write(keys::bossNumber, 1);
        publisher().settings().rewardedVideoReady = c.videoReady;
        loadLevel();
        openMenu();
        EXPECT_TRUE(menu().noTicketNotice->activeSelf());
        tap("onChallengeClicked");
        EXPECT_EQ(publisher().overlay() != nullptr, c.videoReady);
        // An overlay exists when a video was ready. Waiting past its length counts as watched;
        // closing it early gives no reward.
        if (publisher().overlay()) {
            EXPECT_EQ(publisher().overlay()->placement, "damageUpgrade");
            if (c.watched)
                realSeconds(publisher().settings().overlaySeconds + 0.5f);
            else
                publisher().skipOverlay();
        }
        frames(3);
        EXPECT_EQ(engine().scenes().activeName(), c.scene);
        // The key was set to 0 above and boss 1 is on show, so a 1 here proves that the choice is
        // saved after a watched video and not at the tap.
        EXPECT_EQ(read(keys::bossNumberClicked), c.watched ? 1 : 0);
        EXPECT_EQ(read(keys::bossTicketsLeft), 0) << "a video spends no ticket";
    }
}

}  // namespace
}  // namespace bw::test
