#include "engine/platform/app/headless_run.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace bw {

std::string HeadlessSummary::json() const {
    nlohmann::json j;
    j["scene"] = scene;
    j["frames"] = frames;
    j["game_time"] = gameTime;
    j["real_time"] = realTime;
    j["wall_time"] = wallTime;
    return j.dump();
}

HeadlessSummary runHeadless(Engine& engine, int frames) {
    constexpr float kFrame = 1.0f / 60.0f;
    const auto began = std::chrono::steady_clock::now();
    const int firstFrame = engine.time().frameCount();
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    HeadlessSummary s;
    s.scene = engine.scenes().activeName();
    s.frames = engine.time().frameCount() - firstFrame;
    s.gameTime = engine.time().time();
    s.realTime = engine.time().unscaledTime();
    s.wallTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return s;
}

}  // namespace bw
