/*
 * Drives the game manager through its states and checks which requests it accepts and what follows
 * from them. The fixture listens to the state event and collects each announced state, so a test
 * can tell an ignored request from a repeated one. Most tests start from a running level, request
 * Victory or Lose directly, then look at the saved counters, the panels or the publisher's
 * records.
 */
#include <vector>

#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/player/player_nav_mesh.h"
#include "game_test.h"

namespace bw::test {
namespace {

class GameStateFlow : public GameTest {
protected:
    GameStateFlow() {
        // The event is static and the handler captures this fixture, so the token is kept to
        // unsubscribe before the fixture is gone.
        token_ = GameManager::OnGameStateChanged.add([this](GameState s) { heard.push_back(s); });
    }
    ~GameStateFlow() override { GameManager::OnGameStateChanged.remove(token_); }

    GameManager& gm() { return *GameManager::Instance; }
    void startPlay() {
        loadLevelReady();
        // The tap takes the level from Menu to GamePlay. Clearing afterwards leaves only the
        // changes a test causes itself.
        tap();
        heard.clear();
    }
    bool winPanelShown() { return world().findObject("Win")->getComponent<Canvas>()->enabled(); }

    std::vector<GameState> heard;

private:
    Event<GameState>::Token token_ = 0;
};

TEST_F(GameStateFlow, TheLastGroupDoneWinsTheLevel) {
    startPlay();
    PlayerNavMesh& route = *PlayerNavMesh::Instance;
    ASSERT_EQ(route.egs.size(), 2u);
    // Finishing the first of the two groups takes it off the route and play goes on; finishing the
    // second wins.
    route.IncrementEnemyGroup(route.GetMyEg());
    EXPECT_EQ(gm().State, GameState::GamePlay);
    route.IncrementEnemyGroup(route.GetMyEg());
    EXPECT_EQ(gm().State, GameState::Victory);
    EXPECT_EQ(heard, std::vector<GameState>{GameState::Victory});
    // The finished last group stays on the route after the win.
    EXPECT_EQ(route.egs.size(), 1u);
}

TEST_F(GameStateFlow, ADefeatDuringTheVictoryChangesNothing) {
    startPlay();
    gm().UpdateGameState(GameState::Victory);
    heard.clear();
    gm().UpdateGameState(GameState::Lose);
    EXPECT_EQ(gm().State, GameState::Victory);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(publisherCalls("progression", "missionFailed").empty());
}

TEST_F(GameStateFlow, NothingChangesOnceTheLevelIsLost) {
    startPlay();
    gm().UpdateGameState(GameState::Lose);
    EXPECT_EQ(heard, std::vector<GameState>{GameState::Lose});
    EXPECT_TRUE(world().findObject("Loss")->getComponent<Canvas>()->enabled());
    EXPECT_EQ(haptics().pulses(), std::vector<HapticKind>{HapticKind::Failure});

    // Lose is final: none of these requests may change the state or reach a listener, so the count
    // stays at one.
    for (GameState request : {GameState::Menu, GameState::GamePlay, GameState::Victory})
        gm().UpdateGameState(request);
    EXPECT_EQ(gm().State, GameState::Lose);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GameStateFlow, ASecondVictoryDoesNotAdvanceTheLevelTwice) {
    startPlay();
    gm().UpdateGameState(GameState::Victory);
    gm().UpdateGameState(GameState::Victory);
    // The pointer starts at its default of 1, so a second advance would show as 3.
    EXPECT_EQ(read(keys::levelPointer), 2);
    EXPECT_EQ(read(keys::levelDisplay), 2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GameStateFlow, ABossLevelAdvancesNoLevelCounter) {
    load("BOSS_LVL");
    frames(15);
    tap();
    gm().UpdateGameState(GameState::Victory);
    EXPECT_EQ(gm().State, GameState::Victory);
    // The keys must be absent altogether. Reading them would return their defaults and could not
    // tell an untouched counter from one written with the same value.
    EXPECT_FALSE(engine().prefs().hasKey("LVL"));
    EXPECT_FALSE(engine().prefs().hasKey("LVLdisplay"));
    EXPECT_FALSE(engine().prefs().hasKey("FirebaseLvlCounter"));
}

TEST_F(GameStateFlow, RateUsComesAfterLevels5_8And11OfTheRegularScenesOnly) {
    struct Case {
        const char* scene;
        int pointer;
        bool asks;
    };
    // The numbers are the pointer as it stands before the win advances it.
    const Case cases[] = {{"1", 5, true},         {"1", 8, true},         {"1", 11, true},
                          {"1", 4, false},        {"1", 6, false},        {"1", 12, false},
                          {"BOSS_LVL", 5, false}, {"BOSS_LVL", 8, false}, {"BOSS_LVL", 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at LVL " + std::to_string(c.pointer));
        write(keys::levelPointer, c.pointer);
        load(c.scene);
        frames(15);
        // The publisher's records pile up over the cases, so only the difference counts.
        const size_t before = publisherCalls("showRateUsPrompt").size();
        GameManager::Instance->UpdateGameState(GameState::Victory);
        EXPECT_EQ(publisherCalls("showRateUsPrompt").size() - before, c.asks ? 1u : 0u);
    }
}

TEST_F(GameStateFlow, TheWinPanelWaitsForAWarpingNinjaToWalkAgain) {
    startPlay();
    AttackController& ac = *world().findComponent<AttackController>();
    // The state is forced by hand, so the panel stays hidden for as long as the test leaves it
    // warping.
    ac.MyState = PlayerState::WARPING;
    gm().UpdateGameState(GameState::Victory);
    realSeconds(1);
    EXPECT_FALSE(winPanelShown());

    ac.MyState = PlayerState::WALKING;
    frames(2);
    EXPECT_TRUE(winPanelShown());
    // Showing the panel also takes the ninja out of WALKING.
    EXPECT_EQ(ac.MyState, PlayerState::DISABLED);
}

TEST_F(GameStateFlow, TheWinPanelComesAfterTwoSecondsOfGameTimeAtTheLatest) {
    startPlay();
    world().findComponent<AttackController>()->MyState = PlayerState::WARPING;
    gm().UpdateGameState(GameState::Victory);
    engine().time().setTimeScale(0.5f);
    // Two seconds of game time are four of real time at half speed.
    realSeconds(3.8f);
    // So far 3.8 real seconds are 1.9 of game time; the next 0.3 bring it to 2.05, past the limit,
    // although the ninja is still warping.
    EXPECT_FALSE(winPanelShown());
    realSeconds(0.3f);
    EXPECT_TRUE(winPanelShown());
}

TEST_F(GameStateFlow, TKeyRestartsAndOKeyFreezesAndThaws) {
    startPlay();
    pressKey(Key::O);
    EXPECT_EQ(engine().time().timeScale(), 0);
    // The fixed step keeps its length during the freeze and does not shrink to 0 with the time
    // scale.
    EXPECT_FLOAT_EQ(engine().time().fixedDeltaTime(), 0.02f);
    pressKey(Key::O);
    EXPECT_EQ(engine().time().timeScale(), 1);
    pressKey(Key::Num1);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.1f);

    // Restarting out of slow motion shows that the time scale is reset as well.
    pressKey(Key::T);
    frames(1);
    EXPECT_EQ(gm().State, GameState::Menu);
    EXPECT_EQ(engine().time().timeScale(), 1);
}

}  // namespace
}  // namespace bw::test
