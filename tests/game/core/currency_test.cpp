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

TEST_F(SavedKeys, TheOfflineCapFollowsTheHourlyRateUntilItIsStored) {
    write(keys::offlinePerHour, 30);
    EXPECT_EQ(read(keys::maxOfflineCoins), 720);
    write(keys::maxOfflineCoins, 100);
    EXPECT_EQ(read(keys::maxOfflineCoins), 100);
}

TEST_F(SavedKeys, KeysForManyItemsJoinPrefixAndId) {
    EXPECT_EQ(keys::trailShop(7).name, "TRAIL-SHOP:7");
    EXPECT_EQ(keys::friendlyCashAmount("TX").name, "FriendlyCashAmmountTX");
    write(keys::idleUnlock(3), 1);
    EXPECT_EQ(engine().prefs().getInt("idleUnlock3"), 1);
}

TEST(CashFormat, RoundsToTheDecimalsAskedWithTiesToEven) {
    struct Case {
        int num;
        int decimals;
        const char* text;
    };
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
        EXPECT_FALSE(engine().prefs().dirty());
    }
}

TEST_F(CoinAccount, ABossMultiplierGainIsTruncated) {
    load("BOSS_LVL");
    GameManager::instance->setCoinMultiplier(1.7f);
    EXPECT_EQ(GameManager::adjustAndGetCoins(5), 8);  // 8.5 → 8
    GameManager::instance->setCoinMultiplier(0.1f);
    EXPECT_EQ(GameManager::adjustAndGetCoins(7), 8);  // 0.7 → 0
}

TEST_F(CoinAccount, HasEnoughCoinsIncludesTheExactPrice) {
    balance(100);
    EXPECT_TRUE(GameManager::hasEnoughCoins(100));
    EXPECT_FALSE(GameManager::hasEnoughCoins(101));
}

}  // namespace
}  // namespace bw::test
