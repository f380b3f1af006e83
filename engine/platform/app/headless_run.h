#pragma once

#include <functional>
#include <optional>
#include <string>

namespace bw {

class Engine;

struct HeadlessSummary {
    std::string scene;
    int frames = 0;
    double gameTime = 0;
    double realTime = 0;  // simulated real time
    double wallTime = 0;  // what the run took on this machine
    // Work per frame on this machine (headless has no waiting), milliseconds.
    double frameMsMedian = 0, frameMsP99 = 0, frameMsMax = 0;
    // The longest scene load of the process so far, the first one included, milliseconds.
    double sceneLoadMsMax = 0;
    double peakRssMb = 0;
    std::string json() const;
};

// Runs up to `frames` frames on the virtual clock at 60 frames per second; ends earlier after the
// first frame for which `finished` says so. `beforeFrame` runs between frames, where a window's
// run handles the app's own events (going to the background and back). `stepOf`, given, says how
// much real time each frame (by its number) lasts instead, in seconds.
HeadlessSummary runHeadless(Engine& engine, int frames,
                            const std::function<bool()>& finished = nullptr,
                            const std::function<void()>& beforeFrame = nullptr,
                            const std::function<float(int)>& stepOf = nullptr);

}  // namespace bw
