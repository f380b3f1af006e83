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
    : engine_(engine), separation_(std::make_unique<AgentSeparation>()) {}

NavSystem::~NavSystem() = default;

void NavSystem::sceneLoaded(const std::string& name) {
    use(meshFor(name));
}

void NavSystem::rebuild() {
    use(meshFor(engine_.scenes().activeName()));
}

std::shared_ptr<const NavMesh> NavSystem::meshFor(const std::string& sceneName) {
    const NavGeometry geometry = sceneGeometry(engine_.world());
    if (!geometry.hasWalkable()) return nullptr;
    const NavBuildSettings settings = sceneBuildSettings(engine_.world(), engine_.content());
    NavHash key;
    key.add(geometry.hash());
    key.add(settings.hash());
    ++uses_;
    for (CacheEntry& entry : cache_)
        if (entry.scene == sceneName && entry.key == key.value()) {
            entry.lastUse = uses_;
            return entry.mesh;
        }

    // Tests and tools on a scratch folder build every time rather than write files no run reads.
    std::optional<NavMeshStore> store;
    if (engine_.options().dataDir) store.emplace(engine_.data());
    std::shared_ptr<const NavMesh> mesh =
        store ? store->load(sceneName, key.value(), settings) : nullptr;
    if (!mesh) {
        std::shared_ptr<const NavMesh> built = NavMesh::build(geometry, settings);
        ++builds_;
        if (store && built) store->save(sceneName, key.value(), *built);
        mesh = std::move(built);
    }
    // One navmesh per scene: a changed scene replaces its old one.
    std::erase_if(cache_, [&](const CacheEntry& e) { return e.scene == sceneName; });
    if (cache_.size() >= kCachedScenes)
        cache_.erase(std::min_element(
            cache_.begin(), cache_.end(),
            [](const CacheEntry& a, const CacheEntry& b) { return a.lastUse < b.lastUse; }));
    cache_.push_back({sceneName, key.value(), mesh, uses_});
    return mesh;
}

bool NavSystem::bakeMatchesScene() const {
    const NavGeometry geometry = sceneGeometry(engine_.world());
    const std::shared_ptr<const NavMesh> fresh =
        geometry.hasWalkable()
            ? NavMesh::build(geometry, sceneBuildSettings(engine_.world(), engine_.content()))
            : nullptr;
    if (!fresh || !mesh_) return !fresh && !mesh_;
    const std::shared_ptr<const NavMesh> readBack =
        NavMesh::fromBytes(mesh_->toBytes(), mesh_->settings());
    return readBack && readBack->toBytes() == fresh->toBytes();
}

void NavSystem::use(std::shared_ptr<const NavMesh> mesh) {
    if (mesh == mesh_) return;  // the cache answered: agents keep their paths
    mesh_ = std::move(mesh);
    for (NavMeshAgent* agent : agents_) agent->useNavMesh(mesh_);
}

void NavSystem::add(NavMeshAgent& agent) {
    agents_.push_back(&agent);
    agent.useNavMesh(mesh_);
}

void NavSystem::remove(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

void NavSystem::afterUpdates(float /*unscaledDelta*/) {
    const float dt = engine_.time().deltaTime();
    if (agents_.empty() || dt <= 0) return;
    TraceScope trace("navigation");
    bodies_.resize(agents_.size());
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
