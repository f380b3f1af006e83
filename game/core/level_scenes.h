#pragma once

#include <string_view>

namespace bw {

// The build list: the boot scene at 0, "BOSS_LVL", "idleClicker" and "ATTCK_META" at 1 to 3, the
// regular levels (named by their number) from 4, then the idle base and the dojo.
inline constexpr int kBootSceneIndex = 0;
inline constexpr int kFirstLevelIndex = 4;
// The regular level for the level pointer "LVL" is the scene at "LVL" + 3.
inline constexpr int kLevelPointerOffset = 3;
// Where the level pointer goes back to once the last level is won.
inline constexpr int kWrappedLevelPointer = 3;

inline constexpr const char* kBossSceneName = "BOSS_LVL";
inline constexpr const char* kConquestSceneName = "idleClicker";
inline constexpr const char* kCastleAttackSceneName = "ATTCK_META";

// Any scene whose name contains "BOSS".
bool isBossSceneName(std::string_view sceneName);
bool activeSceneIsBoss();

// The build index just after the last regular level.
int levelScenesEnd();
bool isRegularLevelIndex(int buildIndex);

// Loads the level the saved pointer names. A pointer that names no regular level is set back to
// 3 and that level is loaded instead. False when neither can be loaded.
bool loadCurrentLevel();

}  // namespace bw
