#pragma once

#include <gtest/gtest.h>

#include "engine/platform/base/log.h"
#include "engine/time/sequence_scheduler.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"

namespace bw::test {

// A Time, a scheduler and a tween manager run in the engine's frame order at 60 frames a second.
// The physics step follows the game's rule: 0.02 s times the time scale.
class FrameDriver : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    FrameDriver() {
        Log::setEcho(false);
        Log::clear();
    }

    void setScale(float scale) {
        time.setTimeScale(scale);
        time.setFixedDeltaTime(0.02f * scale);
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            time.beginFrame(kFrame);
            while (time.takeFixedStep()) sequences.resumePhysicsStep();
            sequences.resumeFrame();
            tweens.update();
            sequences.resumeEndOfFrame();
        }
    }

    Time time;
    SequenceScheduler sequences{time};
    TweenManager tweens{time};
};

}  // namespace bw::test
