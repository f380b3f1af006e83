/*
 * Finds or makes the navmesh of the active scene and hands it to the agents. Loading a scene and
 * rebuild() both go through meshFor(), which tries the cache, the baked folder, the data folder
 * and at last a build, and then use(), which passes a changed navmesh on to the agents. Once a
 * frame afterUpdates() gathers the agents' positions, works out how they push each other apart and
 * steps them.
 */
#include "engine/nav/nav_system.h"

#include <algorithm>
#include <optional>

#include "engine/nav/internal/nav_agent_separation.h"
#include "engine/nav/internal/nav_hash.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_store.h"
#include "engine/nav/nav_scene_geometry.h"
#include "engine/platform/base/frame_trace.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace bw {

namespace {

// Navmeshes kept for scenes not currently loaded.
constexpr size_t kCachedScenes = 8;

}  // namespace

NavSystem::NavSystem(Engine& engine)
    : engine_(engine),
      bakedFolder_(std::filesystem::path(BW_NAVMESH_DIR)),
      separation_(std::make_unique<AgentSeparation>()) {}

// Defined here, where AgentSeparation is a complete type, as the unique_ptr needs to delete it.
NavSystem::~NavSystem() = default;

void NavSystem::sceneLoaded(const std::string& name) {
    use(meshFor(name));
}

void NavSystem::rebuild() {
    use(meshFor(engine_.scenes().activeName()));
}

// Emptying the cache makes the next load or rebuild() look in the new folder; the navmesh in use
// stays until then.
void NavSystem::setBakedFolder(std::optional<std::filesystem::path> folder) {
    bakedFolder_ = std::move(folder);
    cache_.clear();
}

NavSystem::CacheEntry NavSystem::meshFor(const std::string& sceneName) {
    const NavGeometry geometry = sceneGeometry(engine_.world());
    // No mesh and a key of 0; this answer is not cached.
    if (!geometry.hasWalkable()) return {sceneName};
    const NavBuildSettings settings = sceneBuildSettings(engine_.world(), engine_.content());
    // Covers geometry and settings, so a change to either misses both the cache and the saved
    // files.
    NavHash key;
    key.add(geometry.hash());
    key.add(settings.hash());
    ++uses_;
    for (CacheEntry& entry : cache_)
        if (entry.scene == sceneName && entry.key == key.value()) {
            entry.lastUse = uses_;
            return entry;
        }

    CacheEntry made{sceneName, key.value(), nullptr, uses_};
    if (bakedFolder_) {
        made.mesh = NavMeshStore(*bakedFolder_).load(sceneName, key.value(), settings);
        made.baked = made.mesh != nullptr;
    }
    // Tests and tools on a scratch folder build every time rather than write files no run reads.
    std::optional<NavMeshStore> store;
    if (engine_.options().dataDir) store.emplace(engine_.data());
    if (!made.mesh && store) made.mesh = store->load(sceneName, key.value(), settings);
    if (!made.mesh) {
        std::shared_ptr<const NavMesh> built = NavMesh::build(geometry, settings);
        ++builds_;
        // A failed save costs only another build in a later run; this one goes on with the navmesh
        // in memory.
        if (store && built) (void)store->save(sceneName, key.value(), *built);
        made.mesh = std::move(built);
    }
    // One navmesh per scene: a changed scene replaces its old one.
    std::erase_if(cache_, [&](const CacheEntry& e) { return e.scene == sceneName; });
    // Drops the entry used longest ago, so the cache holds at most 8 after the push: with lastUse
    // values from 3 to 10, the one at 3 goes.
    if (cache_.size() >= kCachedScenes)
        cache_.erase(std::min_element(
            cache_.begin(), cache_.end(),
            [](const CacheEntry& a, const CacheEntry& b) { return a.lastUse < b.lastUse; }));
    // A build that gave null is kept too, so an unchanged scene does not try again on each load.
    cache_.push_back(made);
    return made;
}

bool NavSystem::bakeMatchesScene() const {
    const NavGeometry geometry = sceneGeometry(engine_.world());
    const std::shared_ptr<const NavMesh> fresh =
        geometry.hasWalkable()
            ? NavMesh::build(geometry, sceneBuildSettings(engine_.world(), engine_.content()))
            : nullptr;
    if (!fresh || !inUse_.mesh) return !fresh && !inUse_.mesh;
    // The round trip takes the navmesh through the same bytes and addTile() calls as a saved file,
    // so the comparison covers reading as well as building.
    const std::shared_ptr<const NavMesh> readBack =
        NavMesh::fromBytes(inUse_.mesh->toBytes(), inUse_.mesh->settings());
    return readBack && readBack->toBytes() == fresh->toBytes();
}

bool NavSystem::bakeInto(DataFolder& folder) const {
    return inUse_.mesh && NavMeshStore(folder).save(inUse_.scene, inUse_.key, *inUse_.mesh);
}

void NavSystem::use(CacheEntry entry) {
    // Compared before inUse_ is overwritten. The entry is replaced even when the mesh is the same,
    // since its scene and key may differ.
    const bool same = entry.mesh == inUse_.mesh;
    inUse_ = std::move(entry);
    if (same) return;  // the cache answered: agents keep their paths
    for (NavMeshAgent* agent : agents_) agent->useNavMesh(inUse_.mesh);
}

// Holds a plain pointer, so the agent has to be removed before it is destroyed. It gets the
// current navmesh at once, which may be null.
void NavSystem::add(NavMeshAgent& agent) {
    agents_.push_back(&agent);
    agent.useNavMesh(inUse_.mesh);
}

void NavSystem::remove(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

void NavSystem::afterUpdates(float /*unscaledDelta*/) {
    // Takes the engine's deltaTime() rather than the unscaled argument, so agents stand still
    // while it is zero.
    const float dt = engine_.time().deltaTime();
    if (agents_.empty() || dt <= 0) return;
    TraceScope trace("navigation");
    bodies_.resize(agents_.size());
    // Every position is read before any agent steps, so the pushes do not depend on who moves
    // first. An agent without a ground position still fills its slot, with the last field false,
    // because bodies and pushes are matched to agents by index.
    for (size_t i = 0; i < agents_.size(); ++i) {
        const NavMeshAgent& agent = *agents_[i];
        const auto at = agent.groundPosition();
        bodies_[i] = {at.value_or(glm::vec3(0)), agent.radius, agent.height,
                      at.has_value() && agent.avoidOthers};
    }
    const std::vector<glm::vec3>& pushes = separation_->pushes(bodies_);
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->step(dt, pushes[i]);
}

}  // namespace bw
