// The renderer's cost on a sample scene: 200 shapes in a handful of materials, two looping
// particle systems and a trail, seen by a portrait camera.
//   BM_RendererWork   the render system's own CPU work per frame (gather, cull, sort, uploads)
//                     on the null backend
//   BM_EngineFrameNull a whole engine frame (updates, particle simulation) plus that work
//   BM_GlesFrame      a whole frame drawn by GLES 3 and presented; needs a display, e.g.
//                     xvfb-run -a build/render-bench/bin/bench_render (Mesa llvmpipe)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>

#include "engine/platform/base/log.h"
#include "engine/render/gles_backend.h"
#include "engine/render/material_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_backend.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/window/gl_window.h"

namespace bw {
namespace {

constexpr int kObjects = 200;

// The outline property is added only for a positive width, so a plain material does not carry it
// at all.
MaterialPtr solid(const glm::vec4& colour, float outline = 0) {
    MaterialDesc d;
    d.colour = colour;
    if (outline > 0) d.properties.floats.emplace_back("_Outline", outline);
    return d.build("bench");
}

// A steady emitter: at 150 particles a second living 0.8 to 1.2 s, it settles at about 150 alive.
ParticleSystem* addParticles(World& world, const glm::vec3& at) {
    SceneObject* o = world.createObject("Particles");
    o->transform().setPosition(at);
    auto* p = o->addComponent<ParticleSystem>();
    p->looping = true;
    p->rateOverTime = 150;
    p->startLifetime = {0.8f, 1.2f};
    p->startSpeed = {2, 5};
    p->gravity = 1;
    p->collideWithFloor = true;
    p->colourOverLifetime = Gradient::between({1, 1, 1, 1}, {1, 1, 1, 0});
    return p;
}

// Fills an empty world with the same scene for all three benchmarks, with nothing random in the
// layout, so their figures can be compared. Run it before swing, which looks up the sword made
// here.
void buildSampleScene(Engine& engine) {
    World& world = engine.world();
    SceneObject* cam = world.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 6, -10});
    cam->transform().lookAt({0, 0, 12});
    cam->addComponent<Camera>()->farClip = 120;

    SceneObject* floor = world.createObject("Floor");
    ShapeDesc plane;
    plane.kind = ShapeKind::Plane;
    plane.size = {30, 0, 120};
    floor->addComponent<MeshFilter>()->shape = plane;
    floor->addComponent<MeshRenderer>()->sharedMaterials = {solid({0.55f, 0.85f, 0.6f, 1})};

    // One outlined material, two plain ones and one with alpha 0.5. The props share these four
    // rather than each building its own.
    const MaterialPtr palette[] = {solid({1, 0.35f, 0.3f, 1}, 0.03f), solid({0.2f, 0.2f, 0.25f, 1}),
                                   solid({1, 0.75f, 0.2f, 1}), solid({0.6f, 0.9f, 1, 0.5f})};
    const ShapeKind kinds[] = {ShapeKind::Box,      ShapeKind::Sphere, ShapeKind::Capsule,
                               ShapeKind::Cylinder, ShapeKind::Cone,   ShapeKind::RoundedBox};
    // Twenty rows of ten, x from -11.25 to 11.25 and z from -20 to 75. Prop 57 stands in column 7
    // of row 5, at x 6.25, z 5. The camera is at z -10 looking forward, so the first two rows are
    // behind it.
    for (int i = 0; i < kObjects; ++i) {
        SceneObject* o = world.createObject("Prop");
        // Spread over the route, a good part of it behind the camera or beyond the fog.
        o->transform().setPosition(
            {float(i % 10) * 2.5f - 11.25f, 0.6f, float(i / 10) * 5.0f - 20});
        ShapeDesc shape;
        // Shape goes by i % 6 and material by i % 4, so the pairing repeats every 12 props: boxes,
        // capsules and cones take the first and third materials, the other shapes the second and
        // fourth.
        shape.kind = kinds[i % 6];
        shape.size = glm::vec3(1);
        shape.height = 1.2f;
        // A radius of 0.5 would round a unit box into a ball, so the rounded box gets a smaller
        // one.
        shape.radius = shape.kind == ShapeKind::RoundedBox ? 0.15f : 0.5f;
        o->addComponent<MeshFilter>()->shape = shape;
        auto* r = o->addComponent<MeshRenderer>();
        r->sharedMaterials = {palette[i % 4]};
        // Twelve props, 0, 17 and so on up to 187. The colour is set through material(), not on
        // the shared palette entry, which would recolour every prop using it.
        if (i % 17 == 0) r->material().setColour({0.3f, 0.6f, 1, 1});  // a few own instances
    }
    addParticles(world, {-3, 1, 4});
    addParticles(world, {3, 1, 8});
    SceneObject* sword = world.createObject("Sword");
    sword->addComponent<TrailRenderer>();
}

// Swings the trail so it keeps a full ribbon.
void swing(Engine& engine) {
    // Found by name on each call, so this lookup is part of every timed iteration. The sword
    // circles (0, 1.5, 2) at radius 2, turning 0.15 radians per engine frame, about 42 frames a
    // lap.
    SceneObject* sword = engine.world().findObject("Sword");
    const float t = float(engine.time().frameCount()) * 0.15f;
    sword->transform().setPosition({std::cos(t) * 2, 1.5f, 2 + std::sin(t) * 2});
}

// Also silences the log echo, so each benchmark calls this before it makes its engine. The 540 x
// 960 size is the portrait default; the GLES benchmark replaces it with its window's.
EngineOptions benchOptions() {
    Log::setEcho(false);
    EngineOptions o;
    o.screen.width = 540;
    o.screen.height = 960;
    return o;
}

// Reads the renderer's stats as they stand once the timed loop is over.
void reportDraws(benchmark::State& state, const RenderSystem& renderer) {
    state.counters["drawn"] = renderer.stats().drawn;
    state.counters["culled"] = renderer.stats().culled;
}

// Calls the renderer directly in the loop instead of engine.frame, which keeps component updates
// and particle simulation out of the figure. The 30 frames before it cover half a second of play.
void BM_RendererWork(benchmark::State& state) {
    Engine engine(benchOptions());
    auto& renderer = engine.install<RenderSystem>();
    buildSampleScene(engine);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);  // particles fill up
    for (auto _ : state) {
        swing(engine);
        renderer.render();
        renderer.endOfFrame();
    }
    reportDraws(state, renderer);
}
BENCHMARK(BM_RendererWork)->Unit(benchmark::kMicrosecond);

// Same scene and warm-up as BM_RendererWork, but each iteration is a full engine frame, so the gap
// between the two figures is roughly what the rest of the frame costs.
void BM_EngineFrameNull(benchmark::State& state) {
    Engine engine(benchOptions());
    auto& renderer = engine.install<RenderSystem>();
    buildSampleScene(engine);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    for (auto _ : state) {
        swing(engine);
        engine.frame(1.0f / 60);
    }
    reportDraws(state, renderer);
}
BENCHMARK(BM_EngineFrameNull)->Unit(benchmark::kMicrosecond);

void BM_GlesFrame(benchmark::State& state) {
    std::string error;
    WindowOptions options;
    // With vsync on, swap would wait for the display and the figure would show its refresh rate,
    // not the drawing cost.
    options.vsync = false;
    options.resizable = false;
    // Opened before the backend is created, since building shaders needs a current GL context.
    // Being declared before the engine, the window is also destroyed after it.
    std::unique_ptr<GlWindow> window = GlWindow::open(options, error);
    if (!window) return state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
    EngineOptions engineOptions = benchOptions();
    // Drawable size is in pixels and can differ from the window's nominal size; the pixels counter
    // below is computed from it too.
    engineOptions.screen.width = window->drawableSize().x;
    engineOptions.screen.height = window->drawableSize().y;
    std::unique_ptr<GlesBackend> backend = GlesBackend::create();
    if (!backend) return state.SkipWithError("the GLES 3 shaders do not build");
    Engine engine(engineOptions);
    auto& renderer = engine.install<RenderSystem>(std::move(backend));
    buildSampleScene(engine);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    for (auto _ : state) {
        swing(engine);
        engine.frame(1.0f / 60);
        window->swap();
        // GL calls may return before the drawing is done. Waiting here charges each frame's
        // drawing to its own iteration.
        glFinish();
    }
    reportDraws(state, renderer);
    state.counters["pixels"] = double(engineOptions.screen.width) * engineOptions.screen.height;
    renderer.setBackend(nullptr);
}
BENCHMARK(BM_GlesFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace bw
