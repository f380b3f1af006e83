// Cutting a closed sphere through its centre at 2k, 20k and 200k triangles, next to a baseline
// that only copies the sphere's vertex and index arrays into two new meshes: the ratio of
// Slice/N to CopyBaseline/N is the slicer's overhead. SliceIntoReusedHalves/N is the same cut
// into halves that keep their buffers. Last, the whole cut of a baked stickman: bake, slice, two
// hulls and two bodies, the bodies made in the physics step that follows.
#include <benchmark/benchmark.h>

#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/anim/skinned_character.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/base/log.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/slice/mesh_slicer.h"
#include "engine/slice/sliceable.h"

namespace {

// glibc moves its thresholds for handing memory back to the system as blocks are freed, so by
// default a benchmark's time depends on what ran before it: CopyBaseline/20000 measured 31 us
// after the 200k runs and 180 us alone, the difference being page faults on memory given back
// and taken again. Fixed thresholds keep freed blocks in the heap, so each benchmark here, the
// copy as much as the cut, measures its own work whatever the order or filter.
[[maybe_unused]] const bool kSteadyHeap = [] {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
    return true;
}();

// sphereMesh(r, segments, rings) has 2 x segments x (rings - 1) triangles once the pole fans
// drop their slivers: exactly the count asked for.
bw::Mesh sphereOf(int64_t triangles) {
    switch (triangles) {
        case 2'000:
            return bw::sphereMesh(1, 40, 26);
        case 20'000:
            return bw::sphereMesh(1, 80, 126);
        default:
            return bw::sphereMesh(1, 800, 126);
    }
}

const bw::Plane kThroughCentre{glm::normalize(glm::vec3(0.3f, 1, 0.2f)), 0};

void countTriangles(benchmark::State& state, const bw::Mesh& mesh) {
    if (int64_t(mesh.triangleCount()) != state.range(0))
        state.SkipWithError("the sphere does not have the triangles its name says");
    state.counters["triangles"] = double(mesh.triangleCount());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(mesh.triangleCount()));
}

// The closed-mesh sizes every slice bench and its baseline run at, in microseconds.
void meshSizes(benchmark::internal::Benchmark* b) {
    b->Arg(2'000)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMicrosecond);
}

void BM_Slice(benchmark::State& state) {
    const bw::Mesh mesh = sphereOf(state.range(0));
    for (auto _ : state) {
        std::optional<bw::SliceResult> halves = bw::slice(mesh, kThroughCentre);
        if (!halves) {
            state.SkipWithError("the plane missed the sphere");
            break;
        }
        benchmark::DoNotOptimize(halves);
    }
    countTriangles(state, mesh);
}
BENCHMARK(BM_Slice)->Name("Slice")->Apply(meshSizes);

// The same cut into halves kept from the last iteration: the slicer's own cost, without
// allocating the halves.
void BM_SliceIntoReusedHalves(benchmark::State& state) {
    const bw::Mesh mesh = sphereOf(state.range(0));
    bw::MeshSlicer slicer;
    bw::SliceResult halves;
    for (auto _ : state) {
        if (!slicer.slice(mesh, kThroughCentre, {}, halves)) {
            state.SkipWithError("the plane missed the sphere");
            break;
        }
        benchmark::DoNotOptimize(halves);
    }
    countTriangles(state, mesh);
}
BENCHMARK(BM_SliceIntoReusedHalves)->Name("SliceIntoReusedHalves")->Apply(meshSizes);

void BM_CopyBaseline(benchmark::State& state) {
    const bw::Mesh mesh = sphereOf(state.range(0));
    for (auto _ : state) {
        bw::SliceResult copies;
        for (bw::Mesh* half : {&copies.above, &copies.below}) {
            half->positions = mesh.positions;
            half->normals = mesh.normals;
            half->uvs = mesh.uvs;
            half->colours = mesh.colours;
            half->submeshes = mesh.submeshes;
        }
        benchmark::DoNotOptimize(copies);
    }
    countTriangles(state, mesh);
}
BENCHMARK(BM_CopyBaseline)->Name("CopyBaseline")->Apply(meshSizes);

// A fresh stickman each iteration, built and posed outside the timed part. With `step`, the
// physics step that builds the halves' hull shapes and bodies is timed too.
void stickmanCut(benchmark::State& state, bool step) {
    bw::Log::setEcho(false);
    bw::Engine engine;
    bw::installPhysics(engine);
    const float frame = 1.0f / 50.0f;
    for (auto _ : state) {
        state.PauseTiming();
        bw::SceneObject* o = engine.world().createObject("Stickman");
        auto character = std::make_unique<bw::SkinnedCharacter>();
        character->character = "stickman";
        o->addComponent(std::move(character));
        auto* sliceable = o->addComponent<bw::Sliceable>();
        engine.frame(frame);
        const glm::vec3 chest = o->transform().transformPoint({0.05f, 1.3f, 0});
        state.ResumeTiming();

        const bw::SliceHalves halves =
            sliceable->cut(bw::Plane::fromPointNormal(chest, {0.4f, 1, 0.1f}));
        if (step) engine.frame(frame);

        state.PauseTiming();
        if (!halves) {
            state.SkipWithError("the stickman was not cut");
            break;
        }
        engine.world().remove(halves.above.get());
        engine.world().remove(halves.below.get());
        engine.frame(frame);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(stickmanCut, cut, false)->Name("StickmanCut")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stickmanCut, cutAndBodies, true)
    ->Name("StickmanCutAndBodies")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
