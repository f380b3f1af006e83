#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace bw {

class AgentSeparation;
class NavMesh;
class NavMeshAgent;
struct SeparationBody;

// Gives each scene its navmesh when it loads, from its NavSurface, OffMeshLink and NavMeshSettings
// components, and moves every NavMeshAgent once a frame after the late updates. Navmeshes are
// cached by scene name and geometry, so loading the same scene again reuses its navmesh; with a
// data folder of its own (EngineOptions::dataDir) each is also baked there once (NavMeshStore) and
// loaded, not built, in later runs. Install it in the engine: engine.install<NavSystem>(engine).
class NavSystem : public EngineSystem {
public:
    explicit NavSystem(Engine& engine);
    ~NavSystem() override;

    // The active scene's navmesh; null when nothing in it can be walked on.
    const NavMesh* navMesh() const { return mesh_.get(); }
    // Builds from the scene's surfaces as they are now (the cache answers when nothing changed);
    // agents are placed again.
    void rebuild();
    // Navmeshes built, not taken from the cache or the data folder.
    int buildCount() const { return builds_; }
    // Whether the navmesh in use, baked and read back, is byte for byte what a fresh build of the
    // active scene gives (both none counts as a match).
    bool bakeMatchesScene() const;

    void sceneLoaded(const std::string& name) override;
    void afterUpdates(float unscaledDelta) override;

private:
    friend class NavMeshAgent;
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    std::shared_ptr<const NavMesh> meshFor(const std::string& sceneName);
    void use(std::shared_ptr<const NavMesh> mesh);

    struct CacheEntry {
        std::string scene;
        uint64_t key = 0;
        std::shared_ptr<const NavMesh> mesh;
        uint64_t lastUse = 0;
    };

    Engine& engine_;
    std::shared_ptr<const NavMesh> mesh_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<CacheEntry> cache_;
    std::unique_ptr<AgentSeparation> separation_;
    std::vector<SeparationBody> bodies_;
    uint64_t uses_ = 0;
    int builds_ = 0;
};

}  // namespace bw
