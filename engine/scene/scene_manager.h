#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/scene_loader.h"

namespace bw {

class World;
class Content;
class SequenceScheduler;

// The build list's scenes: which one is active, and loading another at the end of the frame.
class SceneManager {
public:
    SceneManager(World& world, const Content& content) : world_(world), content_(content) {}

    const std::string& activeName() const { return activeName_; }
    int activeBuildIndex() const { return activeIndex_; }
    int sceneCount() const;

    // Checks the scene now (index or name in the build list, file readable, data valid) and, when
    // it is sound, loads it at the end of this frame. False, with the reason logged, otherwise; the
    // current scene then stays.
    [[nodiscard]] bool requestLoad(int buildIndex);
    [[nodiscard]] bool requestLoad(const std::string& name);
    bool loadPending() const { return pending_.has_value(); }
    // Loads at once (start-up, tests). Same checks as requestLoad.
    [[nodiscard]] bool loadNow(int buildIndex);
    [[nodiscard]] bool loadNow(const std::string& name);

    // Called by the engine at the end of the frame.
    void performPendingLoad();
    const std::vector<LoadError>& lastErrors() const { return lastErrors_; }
    // The longest load so far on this machine's clock: checking the scene file, clearing the old
    // scene and every system taking the new one (its navmesh included); milliseconds.
    double longestLoadMs() const { return longestLoadMs_; }
    // Raised after a scene is built, with its name.
    Event<const std::string&> loaded;

private:
    [[nodiscard]] bool validate(const std::string& name);
    [[nodiscard]] bool load(const std::string& name);

    World& world_;
    const Content& content_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::optional<std::string> pending_;
    std::vector<LoadError> lastErrors_;
    double pendingCheckMs_ = 0;  // milliseconds
    double longestLoadMs_ = 0;   // milliseconds
};

}  // namespace bw
