#include "engine/scene/scene_manager.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"

namespace bw {

namespace {

// The old scene's memory goes back to the system before the next is built, so a long session's
// footprint is the scene it plays rather than the largest it ever played.
void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point began) {
    return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

}  // namespace

int SceneManager::sceneCount() const {
    return content_.sceneCount();
}

bool SceneManager::requestLoad(int buildIndex) {
    const std::string* name = content_.sceneName(buildIndex);
    if (!name) {
        // validate is not reached without a name, so the error is recorded and logged here.
        lastErrors_ = {{"scenes/list.json", "/scenes",
                        "no scene at build index " + std::to_string(buildIndex)}};
        Log::error("Failed to load scene: " + lastErrors_.front().text());
        return false;
    }
    return requestLoad(*name);
}

bool SceneManager::requestLoad(const std::string& name) {
    const auto began = Clock::now();
    if (!validate(name)) return false;
    pending_ = name;
    // The check reads the whole file in the frame that asks, which is the frame that loads.
    pendingCheckMs_ = millisecondsSince(began);
    return true;
}

bool SceneManager::loadNow(int buildIndex) {
    return requestLoad(buildIndex) && (performPendingLoad(), lastErrors_.empty());
}

bool SceneManager::loadNow(const std::string& name) {
    return requestLoad(name) && (performPendingLoad(), lastErrors_.empty());
}

bool SceneManager::validate(const std::string& name) {
    lastErrors_.clear();
    if (!content_.sceneIndex(name)) {
        lastErrors_ = {{"scenes/list.json", "/scenes", "no scene named \"" + name + "\""}};
    } else {
        LoadResult result = SceneLoader(world_, content_).checkSceneFile(content_.scenePath(name));
        lastErrors_ = result.errors;
        if (result.ok) return true;
    }
    for (const auto& e : lastErrors_) Log::error("Failed to load scene: " + e.text());
    return false;
}

void SceneManager::performPendingLoad() {
    if (!pending_) return;
    const std::string name = std::move(*pending_);
    pending_.reset();
    const auto began = Clock::now();
    world_.removeAllExceptKept();
    releaseFreedMemory();
    // Its errors are logged and kept for lastErrors(); the world stays empty of the scene.
    (void)load(name);
    longestLoadMs_ = std::max(longestLoadMs_, pendingCheckMs_ + millisecondsSince(began));
}

bool SceneManager::load(const std::string& name) {
    // Set before the build, so code that runs during it already reads the new scene's name and
    // index.
    activeName_ = name;
    activeIndex_ = content_.sceneIndex(name).value_or(-1);
    LoadResult result = SceneLoader(world_, content_).loadSceneFile(content_.scenePath(name));
    lastErrors_ = result.errors;
    for (const auto& e : lastErrors_) Log::error("Failed to load scene: " + e.text());
    if (result.ok) loaded(name);
    return result.ok;
}

}  // namespace bw
