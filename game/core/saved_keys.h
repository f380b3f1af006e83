#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bw {

// One saved value: its name in the preference store and what a read gives when it is absent.
struct IntKey {
    std::string name;
    std::function<int32_t()> fallback;

    IntKey(std::string keyName, int32_t value)
        : name(std::move(keyName)), fallback([value] { return value; }) {}
    IntKey(std::string keyName, std::function<int32_t()> computed)
        : name(std::move(keyName)), fallback(std::move(computed)) {}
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

// Reads give the stored value or the key's fallback; writes are seen by every later read.
int32_t read(const IntKey& key);
float read(const FloatKey& key);
std::string read(const StringKey& key);
void write(const IntKey& key, int32_t value);
void write(const FloatKey& key, float value);
void write(const StringKey& key, std::string_view value);
// Adds `delta` to the value (its fallback when absent) and returns the new value.
int32_t add(const IntKey& key, int32_t delta);
// Settings hold 1 for on.
bool isOn(const IntKey& setting);

// The local date and time as the game writes it ("2024-05-01 13:45:10").
std::string currentDateTimeText();

// Every saved key of the game, each named once with its type and default.
namespace keys {

// Level progress.
inline const IntKey levelPointer{"LVL", 1};
inline const IntKey levelDisplay{"LVLdisplay", 1};
inline const IntKey firebaseLevelCounter{"FirebaseLvlCounter", 1};
inline const IntKey lastMissionId{"LastMissionID", 1};
inline const IntKey coinsPreLevelStart{"CoinsPreLevelStart", 0};
inline const IntKey currentStreak{"curretnStreak", 0};

// Currencies.
inline const IntKey coins{"coins", 0};
inline const IntKey coinsAllTime{"coinsAllTime", 0};
inline const IntKey gems{"gemsCurrency", 0};

// Upgrades and combat.
inline const IntKey damageUpgrade{"UPGRADE-damageIndex", 0};
inline const IntKey healthUpgrade{"UPGRADE-healthIndex", 0};
inline const IntKey realWeaponIndex{"realWeaponIndex", 1};

// Settings.
inline const IntKey sound{"sound", 1};
inline const IntKey music{"music", 1};  // background music under "sound"
inline const IntKey vibration{"vibration", 1};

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
inline const IntKey offlinePerHour{"offlinePerH", 20};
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
