#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace bw {

class AgentSeparation;
class DataFolder;
class NavMesh;
class NavMeshAgent;
struct SeparationBody;

// Gives each scene its navmesh when it loads, from its NavSurface, OffMeshLink and NavMeshSettings
// components, and moves every NavMeshAgent once a frame after the late updates. Navmeshes are
// cached by scene name and geometry, so loading the same scene again reuses its navmesh. A scene's
// first load takes the navmesh baked with the game (bakedFolder()) when its geometry is the one
// baked; failing that, with a data folder of its own (EngineOptions::dataDir) the navmesh is
// baked there once (NavMeshStore) and loaded, not built, in later runs. Install it in the engine:
// engine.install<NavSystem>(engine).
class NavSystem : public EngineSystem {
public:
    explicit NavSystem(Engine& engine);
    ~NavSystem() override;

    // The active scene's navmesh; null when nothing in it can be walked on.
    const NavMesh* navMesh() const { return inUse_.mesh.get(); }
    // Builds from the scene's surfaces as they are now (the cache answers when nothing changed);
    // agents are placed again.
    void rebuild();
    // Navmeshes built, not taken from the cache or the data folder.
    int buildCount() const { return builds_; }
    // Whether the navmesh in use, baked and read back, is byte for byte what a fresh build of the
    // active scene gives (both none counts as a match).
    bool bakeMatchesScene() const;

    // The folder baked with the game, read only; none: first loads build or read the data folder.
    const std::optional<std::filesystem::path>& bakedFolder() const { return bakedFolder_; }
    void setBakedFolder(std::optional<std::filesystem::path> folder);
    // Whether the navmesh in use came from the folder baked with the game.
    bool meshIsBaked() const { return inUse_.baked; }
    // Saves the navmesh in use into `folder` under the active scene's name, as the game bakes
    // them; false when the scene has none or the file could not be written (logged).
    bool bakeInto(DataFolder& folder) const;

    void sceneLoaded(const std::string& name) override;
    void afterUpdates(float unscaledDelta) override;

private:
    friend class NavMeshAgent;
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

    struct CacheEntry {
        std::string scene;
        uint64_t key = 0;
        std::shared_ptr<const NavMesh> mesh;
        uint64_t lastUse = 0;
        bool baked = false;  // read from the folder baked with the game
    };
    CacheEntry meshFor(const std::string& sceneName);
    void use(CacheEntry entry);

    Engine& engine_;
    std::optional<std::filesystem::path> bakedFolder_;
    CacheEntry inUse_;  // the active scene's navmesh
    std::vector<NavMeshAgent*> agents_;
    std::vector<CacheEntry> cache_;
    std::unique_ptr<AgentSeparation> separation_;
    std::vector<SeparationBody> bodies_;
    uint64_t uses_ = 0;
    int builds_ = 0;
};

}  // namespace bw
