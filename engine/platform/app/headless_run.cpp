/*
 * Drives the engine for a bounded number of frames without waiting between them, times each one,
 * and gathers the results into a summary that can be written as one JSON object. The step handed
 * to the engine is independent of the steady clock that measures the work. An environment variable
 * turns on tracing, which is set before the loop and switched off after it.
 */
#include "engine/platform/app/headless_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/app/frame_times.h"
#include "engine/platform/base/frame_trace.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace bw {

namespace {

// Figures to a thousandth keep the summary line short and still show a 1 µs frame.
double rounded(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// Frames slower than BW_TRACE_FRAMES_MS milliseconds are logged with their time per system;
// none without it.
std::optional<double> traceThreshold() {
    const char* text = std::getenv("BW_TRACE_FRAMES_MS");
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const double ms = std::strtod(text, &end);
    // Text that does not start with a number, or a negative value, counts as not set; 0 is
    // accepted and logs each frame that took measurable time.
    if (end == text || ms < 0) return std::nullopt;
    return ms;
}

void logSlowFrame(int frame, double ms) {
    char head[64];
    std::snprintf(head, sizeof head, "slow frame %d: %.3f ms: ", frame, ms);
    Log::info(head + FrameTrace::describe());
}

}  // namespace

std::string HeadlessSummary::json() const {
    nlohmann::json j;
    j["scene"] = scene;
    j["frames"] = frames;
    j["game_time"] = gameTime;
    j["real_time"] = realTime;
    j["wall_time"] = wallTime;
    j["frame_ms_median"] = rounded(frameMsMedian);
    j["frame_ms_p99"] = rounded(frameMsP99);
    j["frame_ms_max"] = rounded(frameMsMax);
    j["scene_load_ms_max"] = rounded(sceneLoadMsMax);
    j["peak_rss_mb"] = rounded(peakRssMb);
    return j.dump();
}

HeadlessSummary runHeadless(Engine& engine, int frames, const std::function<bool()>& finished,
                            const std::function<void()>& beforeFrame,
                            const std::function<float(int)>& stepOf) {
    using Clock = std::chrono::steady_clock;
    constexpr float kFrame = 1.0f / 60.0f;
    const auto began = Clock::now();
    const int firstFrame = engine.time().frameCount();
    const std::optional<double> traceAbove = traceThreshold();
    FrameTrace::setEnabled(traceAbove.has_value());
    FrameTimes times;
    for (int i = 0; i < frames; ++i) {
        // Called before the frame's clock starts, so its work counts in the wall time but not in
        // the frame times.
        if (beforeFrame) beforeFrame();
        FrameTrace::beginFrame();
        const auto start = Clock::now();
        // The count still names the previous frame here, so the step is asked for one number
        // higher.
        engine.frame(stepOf ? stepOf(engine.time().frameCount() + 1) : kFrame);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        times.add(ms);
        if (traceAbove && ms > *traceAbove) logSlowFrame(engine.time().frameCount(), ms);
        // Asked only after a frame, so a condition already true at the start still lets one frame
        // run.
        if (finished && finished()) break;
    }
    FrameTrace::setEnabled(false);
    HeadlessSummary s;
    s.scene = engine.scenes().activeName();
    // The engine may have run frames before this call, so the difference counts only this run's;
    // the two times below are the engine's own readings, with no start value taken off.
    s.frames = engine.time().frameCount() - firstFrame;
    s.gameTime = engine.time().time();
    s.realTime = engine.time().unscaledTime();
    s.wallTime = std::chrono::duration<double>(Clock::now() - began).count();
    s.frameMsMedian = times.median();
    s.frameMsP99 = times.percentile(99);
    s.frameMsMax = times.max();
    s.sceneLoadMsMax = engine.scenes().longestLoadMs();
    s.peakRssMb = peakResidentMegabytes();
    return s;
}

}  // namespace bw
