/*
 * Maps the saved level pointer to a build index and asks the scene manager to load it. Regular
 * levels are the unbroken run of all-digit scene names from index 4, counted afresh on each call,
 * so the first other name ends the run. Pointer 3, for example, is index 6.
 */
#include "game/core/level_scenes.h"

#include <string>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

bool isLevelName(const std::string& name) {
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

bool requestLevel(int pointer) {
    const int index = pointer + kLevelPointerOffset;
    return isRegularLevelIndex(index) && engine().scenes().requestLoad(index);
}

}  // namespace

bool isBossSceneName(std::string_view sceneName) {
    return sceneName.find("BOSS") != std::string_view::npos;
}

bool activeSceneIsBoss() {
    return isBossSceneName(engine().scenes().activeName());
}

int levelScenesEnd() {
    const Content& content = engine().content();
    int index = kFirstLevelIndex;
    while (index < content.sceneCount() && isLevelName(*content.sceneName(index))) ++index;
    return index;
}

bool isRegularLevelIndex(int buildIndex) {
    return buildIndex >= kFirstLevelIndex && buildIndex < levelScenesEnd();
}

bool loadCurrentLevel() {
    if (requestLevel(read(keys::levelPointer))) return true;
    Log::debug("Failed to load");
    // Also reached when the load of a valid level is refused; the pointer stays 3 even if the
    // second request fails.
    write(keys::levelPointer, kWrappedLevelPointer);
    return requestLevel(kWrappedLevelPointer);
}

}  // namespace bw
