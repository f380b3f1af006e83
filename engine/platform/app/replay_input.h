#pragma once

#include <vector>

#include "engine/platform/app/replay_file.h"
#include "engine/platform/input.h"

namespace bw {

class Engine;

// Plays a recorded run's events back: the input through poll(), the trips to the background
// between frames and each frame's real time, each at the frame it was recorded at.
class ReplayInput : public InputSource {
public:
    explicit ReplayInput(const std::vector<ReplayEvent>& events);

    // Between frames, before the engine's next one: the trips to the background recorded there.
    void beforeFrame(Engine& engine);
    // The real time of `frame`, seconds: a 60th unless the recording says otherwise.
    float stepOf(int frame);
    void poll(Input& input, int frame) override;

private:
    std::vector<ReplayEvent> input_, trips_, steps_;
    size_t nextInput_ = 0, nextTrip_ = 0, nextStep_ = 0;
};

}  // namespace bw
