#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "probe.h"

namespace bw::test {

// A fresh engine on the test content, with an empty journal and a quiet log.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Log::setEcho(false);
        Log::clear();
        Probe::journal().clear();
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/content";
        engine_ = std::make_unique<Engine>(options);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
    }
    std::vector<std::string>& journal() { return Probe::journal(); }
    // Journal entries that contain `fragment`, in order. Physics-step hooks depend on how frames
    // fall on the fixed step, so they are left out unless asked for.
    std::vector<std::string> entries(const std::string& fragment) const {
        std::vector<std::string> out;
        const bool wantFixed = fragment.find("fixed") != std::string::npos;
        for (const auto& e : Probe::journal())
            if (e.find(fragment) != std::string::npos &&
                (wantFixed || e.find(":fixed") == std::string::npos))
                out.push_back(e);
        return out;
    }
    Probe* addProbe(SceneObject* o, const std::string& label) {
        auto probe = std::make_unique<Probe>();
        probe->label = label;
        return static_cast<Probe*>(o->addComponent(std::move(probe)));
    }

    std::unique_ptr<Engine> engine_;
};

}  // namespace bw::test
