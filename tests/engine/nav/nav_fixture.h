/*
 * Runs a headless engine for the navigation tests, with a NavSystem installed before any scene is
 * loaded. A test loads a fixture scene, spawns agents or finds them in it, and then steps
 * simulated frames by hand, because agents search paths and move during those frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace bw::test {

// A headless engine on the nav fixtures with the navigation system installed.
class NavTest : public ::testing::Test {
protected:
    NavTest() {
        // The log is shared by the whole process, so clearing it here keeps Log::contains from
        // matching a message of an earlier test.
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/nav";
        engine_ = std::make_unique<Engine>(options);
        nav_ = &engine_->install<NavSystem>(*engine_);
    }

    void load(const std::string& scene) { ASSERT_TRUE(engine_->scenes().loadNow(scene)); }
    void frames(int n) {
        // The step is fixed, so 60 frames are one simulated second whatever the machine's speed.
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
    }
    // Steps until `done` holds; false if it never did within `maxFrames`.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
        }
        // The last frame is checked too, as the loop tests before it steps.
        return done();
    }
    NavMeshAgent* spawnAgent(const glm::vec3& position, const std::string& name = "Agent") {
        SceneObject* o = engine_->world().createObject(name);
        o->transform().setPosition(position);
        return o->addComponent<NavMeshAgent>();
    }
    static glm::vec3 at(const NavMeshAgent& agent) { return agent.transform().position(); }
    // Height is left out, so an agent's base offset does not count as distance.
    static float groundDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    std::unique_ptr<Engine> engine_;
    NavSystem* nav_ = nullptr;
};

}  // namespace bw::test
