#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/app/headless_run.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/preference_store.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/json.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/app/bot.h"
#include "game/app/level_tally.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "game/progression/armoury_data.h"
#include "game/ui/win_screen.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

// Two minutes of play: past the longest level, short of a stuck run.
constexpr int kFramesPerAttempt = 2 * 60 * 60;
constexpr int kLevelCount = 12;
constexpr int kBuildListSize = kLevelCount + 4;

// The game as the app runs it headless, on a fresh data folder, with the bot's fingers.
class BotPlay : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }

    // Boots the game with the level pointer at `level`, as if the levels before had been won.
    void bootAt(int level, BotOptions botOptions = {}) {
        EngineOptions options;
        options.dataDir = data_.root();
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        bot_ = std::make_unique<Bot>(botOptions);
        engine_->setInputSource(bot_.get());
        tally_.emplace();
        if (level != 1) {
            write(keys::levelPointer, level);
            write(keys::levelDisplay, level);
        }
        ASSERT_TRUE(engine_->scenes().loadNow(0));
    }
    // Plays until `attempts` levels have ended; false when the frames ran out first.
    bool playAttempts(int attempts) {
        runHeadless(*engine_, attempts * kFramesPerAttempt,
                    [&] { return tally_->attempts() >= attempts; });
        return tally_->attempts() >= attempts;
    }
    void quit() {
        engine_->quit();
        tally_.reset();
        bot_.reset();
        engine_.reset();
    }

    std::vector<Json> publisherCalls(const std::string& call, const std::string& event) {
        std::vector<Json> out;
        for (const Json& e : engine_->system<LocalPublisher>()->events())
            if (e["call"] == call && e.value("event", "") == event) out.push_back(e);
        return out;
    }

    const ScratchFolder data_;  // outlives the engine that saves into it
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Bot> bot_;
    std::optional<LevelTally> tally_;
};

TEST_F(BotPlay, TapsToStartThenItsStrokeWarpsTheNinjaAndCutsTheFirstGroup) {
    bootAt(1);
    runHeadless(*engine_, 60 * 3, [] {
        return GameManager::instance && GameManager::instance->state() == GameState::GamePlay;
    });
    ASSERT_EQ(GameManager::instance->state(), GameState::GamePlay);
    EXPECT_EQ(bot_->strokes(), 0);  // a tap, not a stroke, started the level

    auto* attackController = RouteWalker::instance->object().getComponent<AttackController>();
    runHeadless(*engine_, 60 * 10, [&] { return attackController->state == PlayerState::Slicing; });
    ASSERT_EQ(attackController->state, PlayerState::Slicing)
        << "the walking stroke started no warp";
    // In slow motion the bot cuts until the group is done and the ninja walks on.
    runHeadless(*engine_, 60 * 10, [&] { return read(keys::coins) > 0; });
    EXPECT_GT(read(keys::coins), 0);
    EXPECT_GE(bot_->strokes(), 2);
}

class BotWinsLevel : public BotPlay, public ::testing::WithParamInterface<int> {};

TEST_P(BotWinsLevel, FromAFreshSaveWithTheCountersAndEventsOfAWin) {
    const int level = GetParam();
    bootAt(level);
    // What the win screen had counted when the level was won.
    int paidAtWin = -1;
    const auto token = GameManager::stateChanged.add([&](GameState state) {
        if (state == GameState::Victory && WinScreen::instance)
            paidAtWin = WinScreen::instance->levelCoins();
    });
    const bool ended = playAttempts(1);
    GameManager::stateChanged.remove(token);
    ASSERT_TRUE(ended) << "level " << level << " did not end";
    ASSERT_EQ(tally_->wins(), 1) << "the bot lost level " << level;
    EXPECT_EQ(engine_->scenes().activeName(), std::to_string(level));
    // The bot lifts its finger and the reward coins still in flight land.
    engine_->setInputSource(nullptr);
    runHeadless(*engine_, 60 * 2);

    // The pointer moves on, and past the last scene of the list it wraps to 3.
    const int expectedPointer = level + 4 >= kBuildListSize ? 3 : level + 1;
    EXPECT_EQ(read(keys::levelPointer), expectedPointer);
    EXPECT_EQ(read(keys::levelDisplay), level + 1);

    // Every coin on the balance was paid by this level.
    ASSERT_TRUE(WinScreen::instance);
    const int paid = WinScreen::instance->levelCoins();
    EXPECT_GT(paid, 0);
    EXPECT_EQ(read(keys::coins), paid);

    const auto started = publisherCalls("progression", "missionStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["mission"], level);
    const auto completed = publisherCalls("progression", "missionCompleted");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]["params"]["missionName"], std::to_string(level));
    EXPECT_TRUE(publisherCalls("progression", "missionFailed").empty());

    // One started and one completed event per group of the route, numbered in order.
    const int groups = RouteWalker::instance->groupsAtStart;
    const auto groupsStarted = publisherCalls("analytics", "miniLevelStarted");
    const auto groupsDone = publisherCalls("analytics", "miniLevelCompleted");
    ASSERT_EQ(int(groupsStarted.size()), groups);
    ASSERT_EQ(int(groupsDone.size()), groups);
    for (int g = 0; g < groups; ++g) {
        EXPECT_EQ(groupsStarted[size_t(g)]["params"]["miniMissionID"], g + 1);
        EXPECT_EQ(groupsDone[size_t(g)]["params"]["miniMissionID"], g + 1);
    }
    std::vector<Json> coinGains, gemGains;
    for (const Json& gain : publisherCalls("analytics", "CurrencyGained"))
        (gain["params"]["currencyType"] == "gems" ? gemGains : coinGains).push_back(gain);
    ASSERT_EQ(coinGains.size(), 1u);
    EXPECT_EQ(coinGains[0]["params"]["gain"], paidAtWin);
    // A gem key carried by a cleared group pays 10 gems, once.
    ASSERT_LE(gemGains.size(), 1u);
    for (const Json& gain : gemGains) EXPECT_EQ(gain["params"]["gain"], 10);
    EXPECT_EQ(read(keys::gems), 10 * int(gemGains.size()));
}

INSTANTIATE_TEST_SUITE_P(FirstWorld, BotWinsLevel, ::testing::Range(1, kLevelCount + 1));

TEST_F(BotPlay, ABotThatNeverSwipesLosesLevelFiveKeepsItsPlaceAndRetriesIt) {
    bootAt(5, BotOptions{.swipes = false});
    ASSERT_TRUE(playAttempts(1));
    EXPECT_EQ(tally_->losses(), 1);
    EXPECT_EQ(GameManager::instance->state(), GameState::Lose);
    EXPECT_EQ(read(keys::levelPointer), 5);
    EXPECT_EQ(read(keys::levelDisplay), 5);
    EXPECT_EQ(publisherCalls("progression", "missionFailed").size(), 1u);

    // The retry button brings the same level back.
    GameManager* lost = GameManager::instance.get();
    runHeadless(*engine_, 60 * 5, [&] {
        return GameManager::instance && GameManager::instance.get() != lost &&
               GameManager::instance->state() == GameState::Menu;
    });
    ASSERT_NE(GameManager::instance.get(), lost) << "the retry loaded no level";
    EXPECT_EQ(engine_->scenes().activeName(), "5");
    EXPECT_EQ(read(keys::levelPointer), 5);
}

TEST_F(BotPlay, AfterAWinTheNextButtonLeadsToTheNextLevel) {
    bootAt(1);
    ASSERT_TRUE(playAttempts(2));
    EXPECT_EQ(tally_->wins(), 2);
    EXPECT_EQ(engine_->scenes().activeName(), "2");
    EXPECT_EQ(read(keys::levelDisplay), 3);
}

// Every row of the preference file as "type:value".
std::map<std::string, std::string> savedRows(const std::filesystem::path& dataDir) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    const std::string file = (dataDir / PreferenceStore::kFileName).string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
        while (select && sqlite3_step(select) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1))) + ":" +
                reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return rows;
}

TEST_F(BotPlay, QuittingMidLevelAndStartingAgainKeepsEverySavedKey) {
    bootAt(4);
    // Some way into level 4, just past the first group's coins, then the app is closed.
    runHeadless(*engine_, 60 * 20, [] { return read(keys::coins) > 0; });
    ASSERT_EQ(engine_->scenes().activeName(), "4");
    ASSERT_EQ(GameManager::instance->state(), GameState::GamePlay);
    const std::vector<const IntKey*> progress = {
        &keys::levelPointer,    &keys::levelDisplay,       &keys::firebaseLevelCounter,
        &keys::lastMissionId,   &keys::coinsPreLevelStart, &keys::coins,
        &keys::coinsAllTime,    &keys::currentStreak,      &keys::bossTicketsLeft,
        &keys::rocketsAvailable};
    std::vector<int> before;
    for (const IntKey* key : progress) before.push_back(read(*key));
    const float rocketBefore = read(keys::rocketUnlockProgress);
    quit();

    const auto rows = savedRows(data_.root());
    ASSERT_TRUE(rows.count("LVL") && rows.count("coins"));
    EngineOptions options;
    options.dataDir = data_.root();
    Engine again(options);
    installGameSystems(again, true);
    for (size_t i = 0; i < progress.size(); ++i)
        EXPECT_EQ(read(*progress[i]), before[i]) << progress[i]->name;
    EXPECT_EQ(read(keys::rocketUnlockProgress), rocketBefore);
    // Whatever else was saved reads back as it was written.
    for (const auto& [key, row] : rows) {
        const std::string type = row.substr(0, row.find(':'));
        const std::string value = row.substr(row.find(':') + 1);
        if (type == "int") {
            EXPECT_EQ(std::to_string(again.prefs().getInt(key)), value) << key;
        } else if (type == "string") {
            EXPECT_EQ(again.prefs().getString(key), value) << key;
        }
        EXPECT_TRUE(again.prefs().hasKey(key)) << key;
    }
    // And the game goes on with the level it was in.
    ASSERT_TRUE(again.scenes().loadNow(0));
    runHeadless(again, 30);
    EXPECT_EQ(again.scenes().activeName(), "4");
}

// Where a player sees the button that calls `operation`, as the bot finds it.
std::optional<glm::vec2> buttonCalling(World& world, const std::string& operation) {
    for (Button* button : world.findComponents<Button>()) {
        const auto& bindings = button->onClick.bindings();
        const bool calls = std::any_of(bindings.begin(), bindings.end(),
                                       [&](const auto& b) { return b.operation == operation; });
        Canvas* canvas = button->object().getComponentInParent<Canvas>();
        UiRect* rect = button->object().getComponent<UiRect>();
        if (calls && canvas && canvas->enabled() && rect && rect->placement().placed)
            return rect->screenBounds().center();
    }
    return std::nullopt;
}

std::set<std::string> fileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Every writer has written (preferences, the armoury, analytics, a navmesh kept for changed
// geometry, and the copies a crash or a damaged save leaves); the player's own files, look-alikes,
// a folder and links stay.
TEST_F(BotPlay, DeletingMyDataLeavesNothingTheGameWroteAndStartsAsAFreshInstall) {
    bootAt(1);
    ASSERT_TRUE(playAttempts(2));
    const std::set<std::string> played = fileNames(data_.root());
    for (const char* name : {"prefs.sqlite", "armoryData.json", "analytics.jsonl"})
        ASSERT_TRUE(played.count(name)) << name;
    const std::string armoury = ArmouryData::kFileName;
    for (const std::string& leftover :
         {armoury + ".corrupt-1", armoury + ".new", armoury + ".tmp-a1B2c3",
          std::string("prefs.sqlite.corrupt-2"), std::string("prefs.sqlite.corrupt-2-wal"),
          std::string("navmesh-1.bin"), std::string("navmesh-7.bin.tmp-Zz9Yy8"),
          std::string("analytics.jsonl.1")})
        writeBytes(data_ / leftover, "left over");
    const ScratchFolder outside;
    writeBytes(outside / "keep.txt", "mine");
    const std::vector<std::string> strangers = {
        "notes.txt",          armoury + ".bak", "prefs.sqlite.old",         "navmesh-1.bin.tmp-ab",
        "navmesh-folder.bin", "navmesh-9.bin",  "armoryData.json.corrupt-7"};
    for (size_t i = 0; i < 4; ++i) writeBytes(data_ / strangers[i], "mine");
    std::filesystem::create_directory(data_ / strangers[4]);
    std::filesystem::create_symlink(outside / "keep.txt", data_ / strangers[5]);
    std::filesystem::create_symlink(outside / "keep.txt", data_ / strangers[6]);

    // The player's own fingers from here: on to the next level's menu, then the settings.
    ScriptedInput taps;
    engine_->setInputSource(&taps);
    World& world = engine_->world();
    const auto tap = [&](const std::string& operation, int settle) {
        const std::optional<glm::vec2> at = buttonCalling(world, operation);
        ASSERT_TRUE(at) << operation;
        taps.tap(engine_->time().frameCount() + 1, *at);
        runHeadless(*engine_, settle);
    };
    tap("nextScene", 120);
    ASSERT_EQ(engine_->scenes().activeName(), "3");
    tap("onSettingsClicked", 5);
    tap("onDeleteDataClicked", 5);
    EXPECT_TRUE(engine_->scenes().activeName() == "3" && read(keys::levelDisplay) == 3)
        << "asking is not deleting";
    constexpr int kAfterWipe = 180;
    tap("onDeleteDataConfirmed", kAfterWipe);
    EXPECT_EQ(engine_->scenes().activeName(), "1");
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->state(), GameState::Menu);
    EXPECT_EQ(engine_->time().timeScale(), 1);
    EXPECT_EQ(read(keys::coins), 0);
    EXPECT_EQ(read(keys::levelDisplay), 1);
    quit();
    const std::set<std::string> wiped = fileNames(data_.root());

    // A fresh install on a folder of its own, the same frames after its boot.
    const ScratchFolder fresh;
    {
        EngineOptions options;
        options.dataDir = fresh.root();
        Engine install(options);
        installGameSystems(install, true);
        ASSERT_TRUE(install.scenes().loadNow(0));
        runHeadless(install, kAfterWipe - 1);
        install.quit();
    }
    // What is left is the strangers and what a fresh install writes too (the navmesh of level 1
    // may still be in memory, not baked again).
    std::set<std::string> allowed = fileNames(fresh.root());
    allowed.insert(strangers.begin(), strangers.end());
    for (const std::string& name : wiped) EXPECT_TRUE(allowed.count(name)) << name;
    for (const std::string& name : strangers) EXPECT_TRUE(wiped.count(name)) << name;
    EXPECT_EQ(savedRows(data_.root()), savedRows(fresh.root()));
    EXPECT_EQ(readBytes(data_ / "armoryData.json"), readBytes(fresh / "armoryData.json"));
    EXPECT_EQ(readBytes(outside / "keep.txt"), "mine");
    EXPECT_EQ(readBytes(data_ / "notes.txt"), "mine");
}

}  // namespace
}  // namespace bw::test
