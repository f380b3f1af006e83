#pragma once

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
    std::string json() const;
};

// Runs `frames` frames on the virtual clock at 60 frames per second.
HeadlessSummary runHeadless(Engine& engine, int frames);

}  // namespace bw
