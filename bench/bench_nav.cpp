// Navigation on a level-sized route: a 200 x 20 unit floor with 40 obstacles.
//   BM_BuildRoute/<tile>  the Recast/Detour build of its navmesh (tile 0: one mesh)
//   BM_ChaseFrame         one engine frame with 30 agents chasing a target that runs up and
//                         down the route; each sets its destination every frame, as chasers do
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_scene_geometry.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace bw {
namespace {

constexpr float kRouteLength = 200;
constexpr float kRouteWidth = 20;
constexpr int kObstacles = 40;
constexpr int kChasers = 30;
constexpr float kFrame = 1.0f / 60.0f;

void addBox(World& world, const glm::vec3& center, const glm::vec3& size, NavArea area) {
    SceneObject* o = world.createObject(area == NavArea::Walkable ? "Floor" : "Obstacle");
    o->transform().setPosition(center);
    auto* surface = o->addComponent<NavSurface>();
    surface->size = size;
    surface->area = area;
}

// The floor runs along z from 0 to 200; obstacles stand in a seeded scatter along it.
void buildRoute(World& world) {
    addBox(world, {0, -0.5f, kRouteLength / 2}, {kRouteWidth, 1, kRouteLength}, NavArea::Walkable);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kRouteWidth / 2 + 2, kRouteWidth / 2 - 2);
    std::uniform_real_distribution<float> side(1, 3);
    for (int i = 0; i < kObstacles; ++i) {
        const float z = (float(i) + 0.5f) * kRouteLength / kObstacles;
        const float s = side(random);
        addBox(world, {across(random), 1, z}, {s, 2, s}, NavArea::NotWalkable);
    }
}

void BM_BuildRoute(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    buildRoute(engine.world());
    const NavGeometry geometry = sceneGeometry(engine.world());
    NavBuildSettings settings;
    settings.tileSize = int(state.range(0));
    int polygons = 0;
    for (auto _ : state) {
        const auto mesh = NavMesh::build(geometry, settings);
        polygons = mesh ? mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildRoute)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ChaseFrame(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    NavSystem& nav = engine.install<NavSystem>(engine);
    buildRoute(engine.world());
    nav.rebuild();

    std::vector<NavMeshAgent*> chasers;
    for (int i = 0; i < kChasers; ++i) {
        SceneObject* o = engine.world().createObject("Chaser");
        o->transform().setPosition({float(i % 6) * 3 - 7.5f, 0, 20 + float(i / 6) * 3});
        auto* agent = o->addComponent<NavMeshAgent>();
        agent->speed = 8;
        agent->acceleration = 20;
        agent->stoppingDistance = 1.5f;
        chasers.push_back(agent);
    }
    // The target runs the route's length and back at the ninja's pace.
    const float runSpeed = 7;
    float run = 0;
    const auto target = [&] {
        const float span = kRouteLength - 40;
        const float along = std::fmod(run, 2 * span);
        return glm::vec3(6 * std::sin(run * 0.2f), 0,
                         20 + (along < span ? along : 2 * span - along));
    };
    int refused = 0;  // destinations a chaser off the navmesh could not take
    const auto frame = [&] {
        run += runSpeed * kFrame;
        const glm::vec3 goal = target();
        for (NavMeshAgent* agent : chasers) refused += agent->setDestination(goal) ? 0 : 1;
        engine.frame(kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();  // under way
    for (auto _ : state) frame();
    // Shows they keep up rather than idle: mean distance to the target, and how many are moving.
    float gap = 0;
    int moving = 0;
    for (NavMeshAgent* agent : chasers) {
        gap += glm::distance(agent->transform().position(), target());
        moving += glm::length(agent->velocity()) > 0.5f ? 1 : 0;
    }
    state.counters["agents"] = kChasers;
    state.counters["moving"] = moving;
    state.counters["mean_gap"] = gap / kChasers;
    state.counters["refused_destinations"] = refused;
}
BENCHMARK(BM_ChaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
