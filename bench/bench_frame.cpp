// One headless frame of a scene with 10,000 objects, each with 3 components that use every-frame
// hooks.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace {

// Light work per hook, enough that the call cannot be optimised away.
class Spinner : public bw::Component {
public:
    float angle = 0;

protected:
    void update() override { angle += 0.5f; }
    void lateUpdate() override { angle *= 0.999f; }
    void fixedUpdate() override { angle -= 0.25f; }
};

constexpr int kObjects = 10'000;
constexpr int kComponentsPerObject = 3;
constexpr float kFrame = 1.0f / 50.0f;  // one physics step per frame

void BM_HeadlessFrame(benchmark::State& state) {
    bw::Log::setEcho(false);
    bw::Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        bw::SceneObject* o = engine.world().createObject("Object");
        for (int c = 0; c < kComponentsPerObject; ++c) o->addComponent<Spinner>();
    }
    engine.frame(kFrame);  // starts run here
    for (auto _ : state) engine.frame(kFrame);
    const double hooksPerFrame = 3.0 * kObjects * kComponentsPerObject;  // update, late, fixed
    state.counters["hook_calls_per_frame"] = hooksPerFrame;
    state.counters["ns_per_hook"] =
        benchmark::Counter(hooksPerFrame * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
