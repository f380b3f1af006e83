/*
 * Checks the mission, group and currency events that ProgressReporter sends, by reading the calls
 * the local publisher recorded. A reporter is created before the first level, as the boot scene
 * would do, and survives later loads, which lets it tell a retry from a new start. State changes,
 * route steps and direct calls trigger the events. Mission numbers come from the saved
 * levelDisplay and mission names from the scene. Balances are those in the coin and gem accounts,
 * except that a level's gain is reported with the balance from before it.
 */
#include "game/core/progress_reporter.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/player/route_walker.h"
#include "game/ui/win_screen.h"
#include "game_test.h"

namespace bw::test {
namespace {

class ProgressEvents : public GameTest {
protected:
    ProgressEvents() { keepProgressEvents(); }

    // Counts through the progression calls in the order they were sent. Past the end it returns a
    // null Json, so a missing event fails the comparison and does not read outside the vector.
    Json missionParams(size_t index) {
        std::vector<Json> missions = publisherCalls("progression");
        return index < missions.size() ? missions[index]["params"] : Json();
    }
    std::string eventOf(size_t index) {
        std::vector<Json> missions = publisherCalls("progression");
        return index < missions.size() ? missions[index]["event"].get<std::string>() : "";
    }
    // The tests compare dump() text and not Json values, which also catches a changed number type:
    // 1 and 1.0 are equal as Json but are written differently.
    Json regularMission(const char* startType, const char* scene, int online = 1) {
        return Json{{"missionType", "regular"},
                    {"missionStartedType", startType},
                    {"missionName", scene},
                    {"online", online}};
    }
    // Loading alone leaves the level in Menu; the tap is what starts play.
    void startLevel(const std::string& scene) {
        loadLevelReady(scene);
        tap();
    }
};

TEST_F(ProgressEvents, AStartedFailedRestartedAndCompletedLevel) {
    write(keys::levelDisplay, 12);
    startLevel("9");
    GameManager::instance->updateGameState(GameState::Lose);
    // The same level after a defeat counts as a retry, and its completion carries that type too.
    // The win ends the series, so the next level is "new" again.
    startLevel("9");
    GameManager::instance->updateGameState(GameState::Victory);
    // Replaces the 13 that the win left here. The mission number checked below is thus seen to
    // follow levelDisplay and not the scene, which is "10".
    write(keys::levelDisplay, 14);
    startLevel("10");

    const char* expected[][2] = {{"missionStarted", "new"},
                                 {"missionFailed", "new"},
                                 {"missionStarted", "retry"},
                                 {"missionCompleted", "retry"},
                                 {"missionStarted", "new"}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eventOf(i), expected[i][0]);
        EXPECT_EQ(missionParams(i).dump(),
                  regularMission(expected[i][1], i < 4 ? "9" : "10").dump());
    }
    EXPECT_EQ(publisherCalls("progression", "missionStarted")[2]["mission"], 14);
    EXPECT_EQ(read(keys::lastMissionId), 14);
}

TEST_F(ProgressEvents, GroupsReportTheirNumberInTheMission) {
    write(keys::levelDisplay, 12);
    startLevel("1");
    // One step sends two events: group 1 is completed and group 2 started. The defeat then fails
    // group 2, which makes four in all.
    RouteWalker::instance->advanceRoute(RouteWalker::instance->currentGroup());
    GameManager::instance->updateGameState(GameState::Lose);

    std::vector<std::string> names;
    std::vector<std::string> dumps;
    for (const Json& e : publisherCalls("analytics")) {
        // rfind() with position 0 can match at the start alone, so this keeps the names that begin
        // with miniLevel and passes over other analytics calls.
        if (e["event"].get<std::string>().rfind("miniLevel", 0) != 0) continue;
        EXPECT_EQ(e["destinations"], 4);
        names.push_back(e["event"]);
        dumps.push_back(e["params"].dump());
    }
    const std::vector<std::string> expectedNames = {"miniLevelStarted", "miniLevelCompleted",
                                                    "miniLevelStarted", "miniLevelFailed"};
    EXPECT_EQ(names, expectedNames);
    // The mission number comes from levelDisplay, so in scene "1" the second group is named "12.2
    // group".
    const auto group = [](int n) {
        return Json{{"missionID", 12},
                    {"miniMissionID", n},
                    {"miniMissionName", "12." + std::to_string(n) + " group"}}
            .dump();
    };
    EXPECT_EQ(dumps, (std::vector<std::string>{group(1), group(1), group(2), group(2)}));
}

TEST_F(ProgressEvents, TheLevelsCoinsAreReportedWithTheBalanceFromBeforeTheLevel) {
    write(keys::coins, 300);
    startLevel("1");
    // Two separate records are fed: the win screen's sum for this level, and the account, which
    // goes from 300 to 345. The event must give 300 as the balance and 45 as the gain.
    WinScreen::instance->addLevelCoins(45);
    GameManager::adjustAndGetCoins(45);
    GameManager::instance->updateGameState(GameState::Victory);

    const std::vector<Json> gains = publisherCalls("analytics", "CurrencyGained");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0]["params"].dump(), (Json{{"lastMissionID", 1},
                                               {"balance", 300},
                                               {"gain", 45},
                                               {"currencyType", "cash"},
                                               {"location", "level"}})
                                             .dump());
}

// The test adds no coins, yet one CurrencyGained event is still expected after the win. Its
// location tells boss coins from those of a regular level.
TEST_F(ProgressEvents, ABossLevelSendsNoMissionEventAndItsCoinsComeFromTheBoss) {
    startLevel("BOSS_LVL");
    GameManager::instance->updateGameState(GameState::Victory);
    EXPECT_TRUE(publisherCalls("progression").empty());
    const std::vector<Json> gains = publisherCalls("analytics", "CurrencyGained");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0]["params"]["location"], "boss");
}

// The lost connection is reported as the number 0 in the event; it does not hold the event back.
TEST_F(ProgressEvents, OfflineMissionsAreStillSent) {
    publisher().settings().online = false;
    startLevel("1");
    EXPECT_EQ(missionParams(0)["online"], 0);
}

TEST_F(ProgressEvents, PurchasesAndGemsCarryTheirBalances) {
    write(keys::coins, 500);
    write(keys::gems, 33);
    write(keys::lastMissionId, 8);
    load("ATTCK_META");
    ProgressReporter& events = *ProgressReporter::instance;
    // These calls report and leave the accounts alone: after a gem purchase of 30, the gain of 10
    // still shows a balance of 33. Changing the balance is up to the caller.
    events.coinItemsPurchased(150, "damageUpgrade", 3);
    events.gemItemsPurchased(30, "idleBuilding", 2);
    events.gemCurrencyGained(10);
    events.enterIdleMode();

    const std::vector<Json> calls = publisherCalls("analytics");
    // Exactly four, so loading the meta scene has sent no analytics of its own.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0]["params"].dump(), (Json{{"lastMissionID", 8},
                                               {"balance", 500},
                                               {"cost", 150},
                                               {"currencyType", "cash"},
                                               {"itemName", "damageUpgrade"},
                                               {"upgradeLevel", 3},
                                               {"location", "level"}})
                                             .dump());
    EXPECT_EQ(calls[1]["params"]["balance"], 33);
    // Location goes with the currency here: both gem events say "idle" and the cash purchase says
    // "level", though they are sent from the same scene.
    EXPECT_EQ(calls[1]["params"]["location"], "idle");
    EXPECT_EQ(calls[2]["params"].dump(), (Json{{"lastMissionID", 8},
                                               {"balance", 33},
                                               {"gain", 10},
                                               {"currencyType", "gems"},
                                               {"location", "idle"}})
                                             .dump());
    EXPECT_EQ(calls[3]["event"], "enterIdleMode");
    EXPECT_EQ(calls[3]["params"].dump(), Json({{"lastMissionID", 8}}).dump());
}

// The reporter from the fixture is there first. The one added here must neither take over
// `instance` nor be left after the load, while the first must survive it.
TEST_F(ProgressEvents, OnlyTheFirstInstanceStaysAndItOutlivesTheScene) {
    ProgressReporter* first = ProgressReporter::instance.get();
    world().createObject("Another")->addComponent<ProgressReporter>();
    load("2");
    EXPECT_EQ(ProgressReporter::instance.get(), first);
    EXPECT_EQ(world().findComponents<ProgressReporter>().size(), 1u);
}

}  // namespace
}  // namespace bw::test
