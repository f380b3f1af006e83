/*
 * Drives GameManager through menu, play, victory and defeat and checks what follows from each
 * change. The fixture listens to GameManager::stateChanged and records the states it announces, so
 * a refused request shows up as a missing entry. Victory and Lose hold against the later requests
 * tried here, which keeps level counters and panels from being handled twice. The win panel
 * follows the victory with a delay that depends on the player's state and on game time. The last
 * tests cover the developer keys, with and without DeveloperKeys installed.
 */
#include <vector>

#include "engine/ui/canvas.h"
#include "game/core/developer_keys.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/player/player_armour_set.h"
#include "game/player/route_walker.h"
#include "game_test.h"

namespace bw::test {
namespace {

// The subscription starts before a scene is loaded, so `heard` also collects the states announced
// while a level starts. Tests that count changes clear it first.
class GameStateFlow : public GameTest {
protected:
    GameStateFlow() {
        token_ = GameManager::stateChanged.add([this](GameState s) { heard.push_back(s); });
    }
    // stateChanged is static and outlives the fixture, while the listener holds `this`. Without
    // the removal, a state change in a later test would write into a destroyed `heard`.
    ~GameStateFlow() override { GameManager::stateChanged.remove(token_); }

    // Looks the instance up on each call, so no reference is kept across a scene load.
    GameManager& gm() { return *GameManager::instance; }
    // Leaves the level in GamePlay with `heard` empty, so what it holds afterwards comes from the
    // test's own steps.
    void startPlay() {
        loadLevelReady();
        tap();
        heard.clear();
    }
    bool winPanelShown() { return world().findObject("Win")->getComponent<Canvas>()->enabled(); }

    std::vector<GameState> heard;

private:
    Event<GameState>::Token token_ = 0;
};

// With two groups, the first advance removes one and play goes on. The second wins the level but
// leaves its group in groupsLeft, so an empty route is not the sign of a win.
TEST_F(GameStateFlow, TheLastGroupDoneWinsTheLevel) {
    startPlay();
    RouteWalker& route = *RouteWalker::instance;
    ASSERT_EQ(route.groupsLeft.size(), 2u);
    route.advanceRoute(route.currentGroup());
    EXPECT_EQ(gm().state(), GameState::GamePlay);
    route.advanceRoute(route.currentGroup());
    EXPECT_EQ(gm().state(), GameState::Victory);
    EXPECT_EQ(heard, std::vector<GameState>{GameState::Victory});
    // The finished last group stays on the route after the win.
    EXPECT_EQ(route.groupsLeft.size(), 1u);
}

TEST_F(GameStateFlow, ADefeatDuringTheVictoryChangesNothing) {
    startPlay();
    gm().updateGameState(GameState::Victory);
    heard.clear();
    gm().updateGameState(GameState::Lose);
    EXPECT_EQ(gm().state(), GameState::Victory);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(publisherCalls("progression", "missionFailed").empty());
}

TEST_F(GameStateFlow, NothingChangesOnceTheLevelIsLost) {
    startPlay();
    gm().updateGameState(GameState::Lose);
    EXPECT_EQ(heard, std::vector<GameState>{GameState::Lose});
    EXPECT_TRUE(world().findObject("Loss")->getComponent<Canvas>()->enabled());
    EXPECT_EQ(haptics().pulses(), std::vector<HapticKind>{HapticKind::Failure});

    for (GameState request : {GameState::Menu, GameState::GamePlay, GameState::Victory})
        gm().updateGameState(request);
    // Neither the state nor the listener count moves: a refused request must not announce anything
    // either.
    EXPECT_EQ(gm().state(), GameState::Lose);
    EXPECT_EQ(heard.size(), 1u);
}

// Both counters start at their default of 1, so a second advance would show as 3.
TEST_F(GameStateFlow, ASecondVictoryDoesNotAdvanceTheLevelTwice) {
    startPlay();
    gm().updateGameState(GameState::Victory);
    gm().updateGameState(GameState::Victory);
    EXPECT_EQ(read(keys::levelPointer), 2);
    EXPECT_EQ(read(keys::levelDisplay), 2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GameStateFlow, ABossLevelAdvancesNoLevelCounter) {
    load("BOSS_LVL");
    frames(15);
    tap();
    gm().updateGameState(GameState::Victory);
    EXPECT_EQ(gm().state(), GameState::Victory);
    // Looks for the raw keys because read() would return a default for a missing key and hide
    // whether a counter was written.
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
    // The pointer that counts is the one before the win: 5 asks, although the victory itself moves
    // a regular level's pointer on to 6.
    const Case cases[] = {{"1", 5, true},         {"1", 8, true},         {"1", 11, true},
                          {"1", 4, false},        {"1", 6, false},        {"1", 12, false},
                          {"BOSS_LVL", 5, false}, {"BOSS_LVL", 8, false}, {"BOSS_LVL", 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at LVL " + std::to_string(c.pointer));
        write(keys::levelPointer, c.pointer);
        load(c.scene);
        frames(15);
        // Publisher calls pile up over the cases, so the difference is compared and not the total.
        const size_t before = publisherCalls("showRateUsPrompt").size();
        GameManager::instance->updateGameState(GameState::Victory);
        EXPECT_EQ(publisherCalls("showRateUsPrompt").size() - before, c.asks ? 1u : 0u);
    }
}

// After a second of warping the panel is still held back. Once the player walks, two frames are
// enough for it to open, and the player is then disabled.
TEST_F(GameStateFlow, TheWinPanelWaitsForAWarpingNinjaToWalkAgain) {
    startPlay();
    AttackController& attackController = *world().findComponent<AttackController>();
    attackController.state = PlayerState::Warping;
    gm().updateGameState(GameState::Victory);
    realSeconds(1);
    EXPECT_FALSE(winPanelShown());

    attackController.state = PlayerState::Walking;
    frames(2);
    EXPECT_TRUE(winPanelShown());
    EXPECT_EQ(attackController.state, PlayerState::Disabled);
}

TEST_F(GameStateFlow, TheWinPanelComesAfterTwoSecondsOfGameTimeAtTheLatest) {
    startPlay();
    // The player stays in Warping to the end, so the time limit alone can open the panel.
    world().findComponent<AttackController>()->state = PlayerState::Warping;
    gm().updateGameState(GameState::Victory);
    engine().time().setTimeScale(0.5f);
    // Two seconds of game time are four of real time at half speed.
    realSeconds(3.8f);
    EXPECT_FALSE(winPanelShown());
    realSeconds(0.3f);
    EXPECT_TRUE(winPanelShown());
}

// A desktop player without the developer option presses them to no effect.
TEST_F(GameStateFlow, TheDeveloperKeysDoNothingWithoutTheDeveloperOption) {
    startPlay();
    // Gives the arrow keys an armour set to act on and, with the upgrades written next, something
    // to lose. Otherwise the unchanged count would prove little.
    world().createObject("Armour")->addComponent<PlayerArmourSet>();
    write(keys::healthUpgrade, 3);
    for (Key key : {Key::O, Key::Num1, Key::T, Key::Left, Key::Right}) pressKey(key);
    frames(1);
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_EQ(gm().state(), GameState::GamePlay);
    EXPECT_EQ(read(keys::healthUpgrade), 3) << "no upgrade lost";
}

TEST_F(GameStateFlow, TKeyRestartsAndOKeyFreezesAndThaws) {
    engine().install<DeveloperKeys>();
    startPlay();
    pressKey(Key::O);
    EXPECT_EQ(engine().time().timeScale(), 0);
    // The fixed step keeps its length while time is frozen. The second press shows that keys are
    // still handled at a time scale of 0.
    EXPECT_FLOAT_EQ(engine().time().fixedDeltaTime(), 0.02f);
    pressKey(Key::O);
    EXPECT_EQ(engine().time().timeScale(), 1);
    pressKey(Key::Num1);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.1f);
    world().createObject("Armour")->addComponent<PlayerArmourSet>();
    write(keys::healthUpgrade, 3);
    pressKey(Key::Left);
    EXPECT_EQ(read(keys::healthUpgrade), 2) << "the left arrow takes an armour upgrade off";

    // Pressed while the scale is 0.1, so the 1 checked below comes from the restart.
    pressKey(Key::T);
    frames(1);
    EXPECT_EQ(gm().state(), GameState::Menu);
    EXPECT_EQ(engine().time().timeScale(), 1);
}

}  // namespace
}  // namespace bw::test
