/*
 * Checks the two ways to earn a boss ticket: the bar on the win screen, which adds ten points a
 * won level and grants a ticket at 100, and a pickup cut during a fight, which counts once the
 * level is won. Tests save the starting points or tickets, load a small scene, start the ticker or
 * cut the pickup, and run frames until the change shows. The bar's points and the saved points are
 * checked separately, because they differ once a ticket is granted.
 */
#include "game/bosses/ticket_bar.h"

#include "engine/time/time.h"
#include "game/bosses/ticket_pickup.h"
#include "game/core/game_manager.h"
#include "game/core/panel_manager.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_group.h"
#include "game/player/route_walker.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class Tickets : public UiTest {
protected:
    TicketBar& bar() { return find<TicketBar>(); }
    void openWinScreen() { find<PanelManager>().enableWinPanel(false); }
    // Plays frames until `done` holds, at most `seconds` of them.
    template <class F>
    bool framesUntil(F done, float seconds = 3) {
        // The division is cut to whole frames: 2 seconds at 0.25 a frame would be 8 tries. The
        // condition is tested before each frame, so the call after the loop is needed to see what
        // the last frame did.
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // A ticket pickup in the fight scene's group, in front of the ninja.
    TicketPickup& placePickup() {
        // The pickup becomes a child of the enemy group, so the scene must contain one; "uiFight"
        // does.
        SceneObject* group = &world().findComponent<EnemyGroup>()->object();
        SceneObject* pickup = engine().instantiate("bossTicketPickup", glm::vec3(0, 0, 6),
                                                   glm::quat(1, 0, 0, 0), &group->transform());
        // One frame lets the new object start before a test cuts it.
        frames(1);
        return *pickup->getComponent<TicketPickup>();
    }
};

TEST_F(Tickets, AtNinetyFiveTheFifthStepGrantsOneTicketAndTheRestAreIgnored) {
    write(keys::swordsCollectedForBoss, 95);
    load();
    EXPECT_EQ(bar().percentText->text, "95%");
    bar().startTicker();
    // Waits for the ticket instead of a fixed time, so the checks below see the bar at the
    // granting step, with half of its ten steps still to come.
    ASSERT_TRUE(framesUntil([&] { return read(keys::bossTicketsLeft) == 1; }));
    EXPECT_EQ(bar().stepsLeft(), 5) << "the ticket comes with the fifth step";
    EXPECT_EQ(bar().points(), 100);
    EXPECT_EQ(bar().percentText->text, "TICKET UNLOCKED!");
    // The saved points go back to 0 for the next ticket while the bar itself still shows 100.
    EXPECT_EQ(read(keys::swordsCollectedForBoss), 0);
    EXPECT_FLOAT_EQ(bar().fillImage->fillAmount, 1) << "the bar stays full on this screen";

    realSeconds(2);
    EXPECT_EQ(bar().stepsLeft(), 0);
    EXPECT_EQ(read(keys::bossTicketsLeft), 1) << "the last five steps add nothing";
    EXPECT_EQ(read(keys::swordsCollectedForBoss), 0);
}

TEST_F(Tickets, CollectingAfterThreeStepsAddsTheOtherSevenAtOnce) {
    write(keys::swordsCollectedForBoss, 40);
    load();
    bar().startTicker();
    // Stops at 40 + 3 = 43 points, which leaves seven of the ten steps for collectAll to add: 43 +
    // 7 = 50.
    ASSERT_TRUE(framesUntil([&] { return bar().points() == 43; }));
    bar().collectAll();
    EXPECT_EQ(bar().points(), 50);
    EXPECT_EQ(read(keys::swordsCollectedForBoss), 50);
    EXPECT_EQ(bar().percentText->text, "50%");
    realSeconds(2);
    EXPECT_EQ(read(keys::swordsCollectedForBoss), 50) << "the ticker was stopped";
}

TEST_F(Tickets, TheTickerHoldsWhileTimeStandsStill) {
    load();
    bar().startTicker();
    time().setTimeScale(0);
    realSeconds(2);
    // Real time passes but scaled time does not, so no step may fall due. With the scale back at 1
    // all ten follow, none lost or doubled.
    EXPECT_EQ(bar().points(), 0);
    time().setTimeScale(1);
    realSeconds(2);
    EXPECT_EQ(bar().points(), 10);
}

TEST_F(Tickets, TheWinScreenTicksOncePerWonRegularLevel) {
    write(keys::swordsCollectedForBoss, 20);
    load();
    openWinScreen();
    // The second opening must not start another round: 20 + 10 gives 30, where two rounds would
    // give 40.
    openWinScreen();
    realSeconds(3);
    EXPECT_EQ(read(keys::swordsCollectedForBoss), 30) << "reopening the panel ticks no more";

    load("uiBOSS");
    openWinScreen();
    realSeconds(3);
    // Collecting by hand is tried as well, since it could add the ten points even if no ticker
    // ran.
    bar().collectAll();
    EXPECT_EQ(read(keys::swordsCollectedForBoss), 30) << "a boss level fills no bar";
}

TEST_F(Tickets, ACutTicketCountsOnlyWhenTheLevelIsWon) {
    for (const bool won : {true, false}) {
        write(keys::bossTicketsLeft, 0);
        load("uiFight");
        TicketPickup& pickup = placePickup();
        // Taken before the cut, because this reference turns false when the ticket object is
        // destroyed, which the wait below uses as the sign of its arrival.
        Ref<SceneObject> ticket = pickup.ticket;
        pickup.onSliced();
        // A second cut of the same pickup must not count, so the win below still yields one ticket
        // and not two.
        pickup.onSliced();
        ASSERT_TRUE(framesUntil([&] { return !ticket; }, 2)) << "the ticket reaches the ninja";
        if (won)
            openWinScreen();
        else
            GameManager::instance->updateGameState(GameState::Lose);
        frames(2);
        EXPECT_EQ(read(keys::bossTicketsLeft), won ? 1 : 0) << (won ? "won" : "lost");
    }
}

TEST_F(Tickets, TheCutTicketHoldsStillWhileTimeStandsStill) {
    load("uiFight");
    TicketPickup& pickup = placePickup();
    Ref<SceneObject> ticket = pickup.ticket;
    // Mend of an obvious fault: the pull used to divide by a time scale of 0.
    time().setTimeScale(0);
    pickup.onSliced();
    frames(1);
    // Measured one frame after the cut, so any start-up movement is over and the later comparison
    // can be exact.
    const glm::vec3 held = ticket->transform().position();
    frames(30);
    // Must come before the position is read: a ticket that had already arrived would be gone, and
    // the reference would be empty.
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->transform().position(), held);
    time().setTimeScale(1);
    EXPECT_TRUE(framesUntil([&] { return !ticket; }, 2)) << "and flies on when time runs";
}

}  // namespace
}  // namespace bw::test
