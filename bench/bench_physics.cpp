// One frame (one physics step) with 300 awake convex-hull debris bodies piled on a floor, the load
// of a group cut to pieces; and the step that gives a group's worth of new pieces their hull
// bodies, the load of the frame a group is cut.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace {

constexpr int kDebris = 300;
constexpr float kFrame = 0.02f;

// Half a ball, like a cut piece: rings of points over a flat cap.
bw::MeshPtr halfBall(float radius) {
    auto mesh = std::make_shared<bw::Mesh>();
    constexpr int kRings = 4, kSegments = 10;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float up = float(ring) / kRings * glm::half_pi<float>();
        for (int s = 0; s < kSegments; ++s) {
            const float around = float(s) / kSegments * glm::two_pi<float>();
            mesh->positions.push_back(radius * glm::vec3(std::cos(up) * std::cos(around),
                                                         std::sin(up),
                                                         std::cos(up) * std::sin(around)));
        }
    }
    std::vector<uint32_t> triangles;
    for (int ring = 0; ring < kRings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            const uint32_t a = uint32_t(ring * kSegments + s),
                           b = uint32_t(ring * kSegments + (s + 1) % kSegments);
            triangles.insert(triangles.end(),
                             {a, a + kSegments, b, b, a + kSegments, b + kSegments});
        }
    for (int s = 1; s + 1 < kSegments; ++s)
        triangles.insert(triangles.end(), {0, uint32_t(s + 1), uint32_t(s)});
    mesh->submeshes.push_back(std::move(triangles));
    return mesh;
}

void BM_DebrisStep(benchmark::State& state) {
    bw::Log::setEcho(false);
    bw::Engine engine;
    bw::installPhysics(engine);
    bw::SceneObject* floor = engine.world().createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<bw::BoxCollider>()->size = {60, 1, 60};

    const bw::MeshPtr piece = halfBall(0.3f);
    std::vector<bw::Rigidbody*> debris;
    for (int i = 0; i < kDebris; ++i) {
        bw::SceneObject* o = engine.world().createObject("Debris");
        o->setLayer(13);
        o->transform().setPosition(
            {float(i % 10) - 4.5f, 0.5f + 0.7f * float(i / 100), float(i / 10 % 10) - 4.5f});
        o->transform().setEulerAngles({float(i * 37 % 360), float(i * 73 % 360), 0});
        auto* collider = o->addComponent<bw::MeshCollider>();
        collider->mesh = piece;
        collider->convex = true;
        debris.push_back(o->addComponent<bw::Rigidbody>());
    }
    for (int i = 0; i < 100; ++i) engine.frame(kFrame);  // let the pile form

    for (auto _ : state) {
        for (bw::Rigidbody* r : debris) r->wakeUp();
        engine.frame(kFrame);
    }
    int awake = 0;
    for (bw::Rigidbody* r : debris) awake += r->isSleeping() ? 0 : 1;
    state.counters["bodies"] = kDebris;
    state.counters["awake_after_frame"] = awake;
}
BENCHMARK(BM_DebrisStep)->Unit(benchmark::kMillisecond);

// A group of six stickmen cut in two: twelve new hull bodies of up to 64 corners join at once.
void BM_NewHullBodiesStep(benchmark::State& state) {
    constexpr int kPieces = 12;
    bw::Log::setEcho(false);
    bw::Engine engine;
    bw::installPhysics(engine);
    const bw::MeshPtr piece = halfBall(0.3f);
    std::vector<bw::SceneObject*> made;
    for (auto _ : state) {
        state.PauseTiming();
        for (bw::SceneObject* o : made) engine.world().remove(o);
        made.clear();
        engine.frame(kFrame);
        for (int i = 0; i < kPieces; ++i) {
            bw::SceneObject* o = engine.world().createObject("Piece");
            o->transform().setPosition({float(i) * 2, 1, 0});
            auto* collider = o->addComponent<bw::MeshCollider>();
            collider->mesh = piece;
            collider->convex = true;
            o->addComponent<bw::Rigidbody>();
            made.push_back(o);
        }
        state.ResumeTiming();
        engine.frame(kFrame);
    }
    state.counters["bodies"] = kPieces;
}
BENCHMARK(BM_NewHullBodiesStep)->Unit(benchmark::kMicrosecond);

}  // namespace
