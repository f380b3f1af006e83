/*
 * Checks the numbers kept in the preference store and the coin account built on them. The typed
 * keys supply defaults, hold values to a range and add without overflow, while engine().prefs()
 * shows what really lies in the store. GameManager::adjustAndGetCoins moves the balance and the
 * all-time total through the same keys, with gains multiplied in the boss scene. Preferences
 * outlive a scene load within a test, so cases that share one test write the values they depend on
 * again. The cash format test needs no engine.
 */
#include <algorithm>
#include <limits>

#include "engine/platform/base/log.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game_test.h"

namespace bw::test {
namespace {

using SavedKeys = GameTest;

TEST_F(SavedKeys, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(read(keys::levelPointer), 1);
    EXPECT_EQ(read(keys::levelDisplay), 1);
    EXPECT_EQ(read(keys::sound), 1);
    EXPECT_EQ(read(keys::vibration), 1);
    EXPECT_EQ(read(keys::offlinePerHour), 20);
    EXPECT_EQ(read(keys::maxOfflineCoins), 480);
    EXPECT_EQ(read(keys::swordsNeededForBoss), 100);
    EXPECT_FLOAT_EQ(read(keys::castlePercentage), 1.0f);
    EXPECT_EQ(read(keys::bossLevelIndex), 1);
    EXPECT_EQ(read(keys::lastMissionId), 1);
    EXPECT_EQ(read(keys::coins), 0);
    EXPECT_EQ(read(keys::timeOnQuit), "");
    EXPECT_FALSE(read(keys::lastOnlineTime).empty());
    // Reading a default stores nothing.
    EXPECT_FALSE(engine().prefs().hasKey("LVL"));
}

// The default cap is worked out on reading, as 24 hours of the current rate: 20 * 24 = 480 on a
// fresh install, 30 * 24 = 720 here. A stored cap wins over it, even one below a day's worth.
TEST_F(SavedKeys, TheOfflineCapFollowsTheHourlyRateUntilItIsStored) {
    write(keys::offlinePerHour, 30);
    EXPECT_EQ(read(keys::maxOfflineCoins), 720);
    write(keys::maxOfflineCoins, 100);
    EXPECT_EQ(read(keys::maxOfflineCoins), 100);
}

// The joined names are compared as literals, spelling included, because a value saved under one
// name is not found under another.
TEST_F(SavedKeys, KeysForManyItemsJoinPrefixAndId) {
    EXPECT_EQ(keys::trailShop(7).name, "TRAIL-SHOP:7");
    EXPECT_EQ(keys::friendlyCashAmount("TX").name, "FriendlyCashAmmountTX");
    write(keys::idleUnlock(3), 1);
    EXPECT_EQ(engine().prefs().getInt("idleUnlock3"), 1);
}

// A store edited by hand or damaged can hold any number; the game reads the nearest one it can
// work with, says so once and keeps it.
TEST_F(SavedKeys, StoredNumbersOutsideTheirRangeReadAsTheNearestEnd) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    constexpr int32_t kBottom = std::numeric_limits<int32_t>::min();
    struct Case {
        const IntKey& key;
        int32_t stored;
        int32_t read;
    };
    // Extremes that are inside a key's range are listed too: kTop coins and kBottom gems must come
    // back unchanged and without a note. The hourly rate ends at kTop / 24 = 89478485, since the
    // offline cap multiplies it by 24.
    const Case cases[] = {
        {keys::coins, -5, 0},
        {keys::coins, kTop, kTop},
        {keys::damageUpgrade, kTop, keys::kMostUpgrades},
        {keys::healthUpgrade, -3, 0},
        {keys::levelPointer, kTop, keys::kMostLevels},
        {keys::levelDisplay, kBottom, 0},
        {keys::offlinePerHour, kTop, kTop / 24},
        {keys::gems, kBottom, kBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.name + " " + std::to_string(c.stored));
        engine().prefs().setInt(c.key.name, c.stored);
        Log::clear();
        EXPECT_EQ(read(c.key), c.read);
        // The first read has already put the corrected number in the store, so this one finds
        // nothing to correct and the count below stays at one.
        EXPECT_EQ(read(c.key), c.read);
        const std::string note = "\"" + c.key.name + "\" held";
        EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                                [&](const LogLine& line) {
                                    return line.text.find(note) != std::string::npos;
                                }),
                  c.stored == c.read ? 0 : 1);
        EXPECT_EQ(engine().prefs().getInt(c.key.name), c.read);
    }
    // Depends on the last loop state: the rate is now 89478485 and no cap is stored, so the
    // default is 89478485 * 24 = 2147483640, seven below the top of int32_t.
    EXPECT_EQ(read(keys::maxOfflineCoins), kTop / 24 * 24) << "a day of the top rate fits";
}

// The sum stops at the key's own range and not just at that of int32_t: kTop - 1 plus 5 gives
// kTop, an upgrade count at kMostUpgrades stays there, and one at 0 does not go negative.
TEST_F(SavedKeys, AddingStopsAtTheEndsOfTheRange) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    write(keys::coinsAllTime, kTop - 1);
    EXPECT_EQ(add(keys::coinsAllTime, 5), kTop);
    write(keys::gems, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(add(keys::gems, -1), std::numeric_limits<int32_t>::min());
    write(keys::damageUpgrade, keys::kMostUpgrades);
    EXPECT_EQ(add(keys::damageUpgrade, 1), keys::kMostUpgrades);
    write(keys::healthUpgrade, 0);
    EXPECT_EQ(add(keys::healthUpgrade, -1), 0);
}

TEST(CashFormat, RoundsToTheDecimalsAskedWithTiesToEven) {
    struct Case {
        int num;
        int decimals;
        const char* text;
    };
    // 1.25 is an exact tie and goes to the even 1.2. The double nearest to 12.345 lies slightly
    // above it, which agrees with 12.35. The unit is chosen before rounding, so 999999 gives 1000K
    // and not 1M. Trailing zeros are dropped, and negative numbers stay unshortened.
    const Case cases[] = {
        {999, 1, "999"},      {1500, 1, "1.5K"}, {1250, 1, "1.2K"},    {1350, 1, "1.4K"},
        {12345, 2, "12.35K"}, {2000, 2, "2K"},   {1000000, 1, "1M"},   {1234567890, 2, "1.23B"},
        {-5000, 1, "-5000"},  {1000, 0, "1K"},   {999999, 1, "1000K"}, {0, 1, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCash(c.num, c.decimals), c.text) << c.num << " with " << c.decimals;
}

class CoinAccount : public GameTest {
protected:
    void balance(int coins) { write(keys::coins, coins); }
};

TEST_F(CoinAccount, GainsAreMultipliedInBossScenesAndSpendingNever) {
    struct Case {
        const char* scene;
        int balance;
        int change;
        int result;
        int allTimeGain;
    };
    // The boss scene doubles a gain: 50 turns 100 into 200 and adds 100 to the all-time total.
    // Spending is taken at face value, stops at 0 and leaves the all-time total alone. The idle
    // scene does not multiply.
    const Case cases[] = {
        {"1", 100, 50, 150, 50},       {"BOSS_LVL", 100, 50, 200, 100},
        {"1", 20, -30, 0, 0},          {"BOSS_LVL", 20, -30, 0, 0},
        {"BOSS_LVL", 100, -40, 60, 0}, {"idleClicker", 100, 50, 150, 50},
        {"1", 70, 0, 70, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.change));
        load(c.scene);
        balance(c.balance);
        write(keys::coinsAllTime, 1000);
        EXPECT_EQ(GameManager::adjustAndGetCoins(c.change), c.result);
        EXPECT_EQ(read(keys::coins), c.result);
        EXPECT_EQ(read(keys::coinsAllTime), 1000 + c.allTimeGain);
        // The call must leave no unsaved preference behind, even for a change of 0.
        EXPECT_FALSE(engine().prefs().dirty());
    }
}

// The fraction is cut from the multiplied gain before it reaches the balance. The second gain, 7 *
// 0.1, therefore adds nothing to the 8 already there.
TEST_F(CoinAccount, ABossMultiplierGainIsTruncated) {
    load("BOSS_LVL");
    GameManager::instance->setCoinMultiplier(1.7f);
    EXPECT_EQ(GameManager::adjustAndGetCoins(5), 8);  // 8.5 → 8
    GameManager::instance->setCoinMultiplier(0.1f);
    EXPECT_EQ(GameManager::adjustAndGetCoins(7), 8);  // 0.7 → 0
}

TEST_F(CoinAccount, ABalanceAtTheTopTakesGainsAndBossMultipliersWithoutOverflow) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    load("BOSS_LVL");
    balance(kTop - 10);
    write(keys::coinsAllTime, kTop - 10);
    // The doubled gain alone is beyond int32_t, before the balance is even added, so the
    // multiplication has to be guarded as well as the sum.
    EXPECT_EQ(GameManager::adjustAndGetCoins(kTop), kTop);
    EXPECT_EQ(read(keys::coinsAllTime), kTop);
    EXPECT_EQ(GameManager::adjustAndGetCoins(-kTop), 0);
}

TEST_F(CoinAccount, HasEnoughCoinsIncludesTheExactPrice) {
    balance(100);
    EXPECT_TRUE(GameManager::hasEnoughCoins(100));
    EXPECT_FALSE(GameManager::hasEnoughCoins(101));
}

}  // namespace
}  // namespace bw::test
