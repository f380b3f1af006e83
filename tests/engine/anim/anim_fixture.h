#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace bw::test {

// Counts the animation events it hears and carries fields for field tracks.
class PoseProbe : public Component {
public:
    glm::vec4 tint{1};
    float fill = 0;
    int beats = 0, steps = 0, begins = 0, hits = 0, lastHitArg = 0, warps = 0;
    std::function<void()> onHit;

    void Beat() { ++beats; }
    void Step() { ++steps; }
    void Begin() { ++begins; }
    void startFlight() { ++warps; }
    void Hit(int arg) {
        ++hits;
        lastHitArg = arg;
        if (onHit) onHit();
    }
};

// An engine on the animation fixtures (tests/fixtures/anim/content), stepped at 60 frames a second
// unless a test picks another step.
class AnimTest : public ::testing::Test {
protected:
    explicit AnimTest(const std::string& contentDir = BW_TEST_FIXTURES "/anim/content") {
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        options.contentDir = contentDir;
        engine_ = std::make_unique<Engine>(options);
    }

    World& world() { return engine_->world(); }
    void frames(int n, float step = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine_->frame(step);
    }
    // Runs whole frames of `step` until `seconds` of real time have passed.
    void run(float seconds, float step = 1.0f / 60.0f) { frames(int(seconds / step + 0.5f), step); }

    // An object with an "Arm" child, a probe and an animator on the test controller (or clips).
    SceneObject* rig(const std::string& controller = "test", std::vector<std::string> clips = {}) {
        SceneObject* o = world().createObject("Rig");
        arm_ = world().createObject("Arm", &o->transform());
        probe_ = o->addComponent<PoseProbe>();
        auto animator = std::make_unique<Animator>();
        animator->controllerName = controller;
        animator->clips = std::move(clips);
        animator_ = static_cast<Animator*>(o->addComponent(std::move(animator)));
        return o;
    }

    std::unique_ptr<Engine> engine_;
    SceneObject* arm_ = nullptr;
    PoseProbe* probe_ = nullptr;
    Animator* animator_ = nullptr;
};

}  // namespace bw::test
