#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace bw {

// The values of a saved number the game can work with, both ends included.
struct IntRange {
    int32_t lowest = std::numeric_limits<int32_t>::min();
    int32_t highest = std::numeric_limits<int32_t>::max();
};

// One saved value: its name in the preference store, what a read gives when it is absent, and
// the range a stored value is held to (a store edited by hand or damaged can hold anything).
struct IntKey {
    std::string name;
    std::function<int32_t()> fallback;
    IntRange range;

    IntKey(std::string keyName, int32_t value, IntRange keyRange = {})
        : name(std::move(keyName)), fallback([value] { return value; }), range(keyRange) {}
    IntKey(std::string keyName, std::function<int32_t()> computed, IntRange keyRange = {})
        : name(std::move(keyName)), fallback(std::move(computed)), range(keyRange) {}
};

struct FloatKey {
    std::string name;
    float fallback;
};

struct StringKey {
    std::string name;
    std::function<std::string()> fallback;
};

// Keys for many items: the prefix joined with the item's id, nothing between.
struct IntKeyFamily {
    std::string prefix;
    int32_t fallback;

    IntKey operator()(int id) const { return {prefix + std::to_string(id), fallback}; }
    IntKey operator()(std::string_view id) const { return {prefix + std::string(id), fallback}; }
};

// Reads give the stored value or the key's fallback; writes are seen by every later read. A
// stored number outside its key's range reads as the nearest end, which is logged and stored.
int32_t read(const IntKey& key);
float read(const FloatKey& key);
std::string read(const StringKey& key);
void write(const IntKey& key, int32_t value);
void write(const FloatKey& key, float value);
void write(const StringKey& key, std::string_view value);
// Adds `delta` to the value (its fallback when absent) and returns the new value, which stops
// at the ends of the key's range.
int32_t add(const IntKey& key, int32_t delta);
// Settings hold 1 for on.
bool isOn(const IntKey& setting);

// The local date and time as the game writes it ("2024-05-01 13:45:10").
std::string currentDateTimeText();

// Every saved key of the game, each named once with its type and default.
namespace keys {

// Far past any real play, and low enough that the formulas built on these values (prices of
// 50 per upgrade level, enemy damage per level won) stay inside an int.
inline constexpr int32_t kMostLevels = 1'000'000;    // levels won
inline constexpr int32_t kMostUpgrades = 1'000'000;  // upgrade levels
inline constexpr IntRange kLevelCount{0, kMostLevels};
inline constexpr IntRange kUpgradeLevel{0, kMostUpgrades};
inline constexpr IntRange kCoinAmount{0, std::numeric_limits<int32_t>::max()};

// Level progress.
inline const IntKey levelPointer{"LVL", 1, kLevelCount};
inline const IntKey levelDisplay{"LVLdisplay", 1, kLevelCount};
inline const IntKey firebaseLevelCounter{"FirebaseLvlCounter", 1, kLevelCount};
inline const IntKey lastMissionId{"LastMissionID", 1, kLevelCount};
inline const IntKey coinsPreLevelStart{"CoinsPreLevelStart", 0, kCoinAmount};
inline const IntKey currentStreak{"curretnStreak", 0};

// Currencies.
inline const IntKey coins{"coins", 0, kCoinAmount};
inline const IntKey coinsAllTime{"coinsAllTime", 0, kCoinAmount};
inline const IntKey gems{"gemsCurrency", 0};

// Upgrades and combat.
inline const IntKey damageUpgrade{"UPGRADE-damageIndex", 0, kUpgradeLevel};
inline const IntKey healthUpgrade{"UPGRADE-healthIndex", 0, kUpgradeLevel};
inline const IntKey realWeaponIndex{"realWeaponIndex", 1};

// Settings.
inline const IntKey sound{"sound", 1};
inline const IntKey music{"music", 1};  // background music under "sound"
inline const IntKey vibration{"vibration", 1};
// Player care, under "sound" and "vibration"; whole numbers so a damaged store reads in range.
inline constexpr IntRange kPercent{0, 100};
inline constexpr IntRange kSwitch{0, 1};
inline const IntKey musicVolume{"musicVolume", 100, kPercent};      // per cent
inline const IntKey effectsVolume{"effectsVolume", 100, kPercent};  // per cent
inline const IntKey hapticStrength{"hapticStrength", 2, {0, 2}};    // off, light, strong
// Off unless the platform says the player asked for less motion.
extern const IntKey reducedMotion;
inline const IntKey colourBlindMode{"colourBlindMode", 0, kSwitch};
inline const IntKey largerText{"largerText", 0, kSwitch};
inline const IntKey frameRateCap{"frameRateCap", 1, {0, 2}};  // as the screen, 60, 30

// Bosses.
inline const IntKey bossTicketsLeft{"BossTicketsLeft", 0};
inline const IntKey swordsCollectedForBoss{"swordsCollectedForBoss", 0};
inline const IntKey swordsNeededForBoss{"swordsNeededForBoss", 100};
inline const IntKey bossNumber{"BossNumber", 0};
inline const IntKey bossNumberClicked{"BossNumberClicked", 0};
inline const IntKey hasBossTicketBeenUnlocked{"HasBossTicketBeenUnlocked", 0};
inline const IntKey keysOwned{"ammountOfKeys", 0};
inline const IntKey bossLevelIndex{"bossLvlIndex", 1};

// Conquest map and level-end rewards.
inline const IntKey hasMetaBeenUnlocked{"HasMetaBeenUnlocked", 0};
inline const IntKey haveShownCollectTutorial{"HaveShownCollectTut", 0};
inline const IntKey gemsNeededToUnlockNextMetaBuild{"GemsNeededToUnlockNextMetaBuild", 30};
inline const IntKey rocketsAvailable{"RocketsAvailable", 0};
inline const IntKey rocketsEarnedInTotal{"RocketsEarnedInTotal", 0};
inline const FloatKey rocketUnlockProgress{"RocketUnlockProgress", 0.0f};
inline const IntKey blockInProgress{"BlockInProgress", 0};
inline const IntKey initialMapDataReset{"InitialMapDataDataReset", 0};
inline const IntKey initialBlockDataReset{"InitialBlockDataDataReset", 0};
inline const IntKey initialArmouryDataReset{"InitialAmroryDataReset", 0};
inline const StringKey lastOnlineTime{"LastOnlineTime", currentDateTimeText};
inline const IntKeyFamily friendlyCashAmount{"FriendlyCashAmmount", 0};

// Idle base and castle attack.
inline const IntKey metaIdleIndex{"MetaIdleIndex", 0};
inline const IntKeyFamily trainedCountAt{"TrainedNumAt", 0};
inline const IntKey tutorialMetaShownCollectHelp{"TutorialMetaShownCollectHelp", 0};
inline const IntKey shownMetaIdleGoBackHelp{"ShownMetaIdleGoBackHelp", 0};
inline const IntKeyFamily idleUnlock{"idleUnlock", 0};
// Low enough that a day of it, the offline cap's default, stays inside an int.
inline const IntKey offlinePerHour{
    "offlinePerH", 20, {0, std::numeric_limits<int32_t>::max() / 24}};
inline const IntKey maxOfflineCoins{"maxOfflineCoins", [] { return read(offlinePerHour) * 24; }};
inline const IntKey offlineCoins{"offlineCoins", 0};
inline const StringKey timeOnQuit{"timeOnQuit", [] { return std::string(); }};
inline const IntKey insideIndex{"insideIndex", 0};
inline const IntKey outsideIndex{"outsideIndex", 0};
inline const IntKey currentRagdollsTrained{"currentRagdollsTrained", 0};
inline const IntKey currentTrainingRequirementIndex{"currentTrainingRequirementIndex", 0};
inline const IntKey attackAttempt{"attackAttempt", 0};
inline const FloatKey castlePercentage{"castlePercentage", 1.0f};

// Cosmetics, pets and tutorials.
inline const IntKey equippedTrailIndex{"EquippedTrailIndex", 0};
inline const IntKeyFamily trailShop{"TRAIL-SHOP:", 0};
inline const IntKey playerColour{"playerColor", 0};
inline const IntKey playerColourLimitInclusive{"playerColorLimitInclusive", 0};
inline const FloatKey colourProgress{"colorProgress", 0.0f};
inline const IntKeyFamily colourUnlocks{"colorUnlocks", 0};
inline const IntKey victimPetNumber{"VictimPetNumber", 0};
inline const IntKey collectedPetLastLevel{"CollectedPetLastLevel", 0};
inline const IntKey buyingTutorialShown{"buyingTutotialShown", 0};

}  // namespace keys

}  // namespace bw
