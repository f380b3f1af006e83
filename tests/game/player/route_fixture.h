#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/player_nav_mesh.h"

namespace bw::test {

// The real content (level base, ninja, animations) with the small route scenes of
// tests/fixtures/route laid over it; a headless engine at 60 frames per second.
class RouteTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr glm::vec2 kOpenGround{540, 900};

    RouteTest() {
        Log::setEcho(false);
        Log::clear();
        // Static broadcasts outlive the engine of an earlier test; start each test without them.
        GameManager::OnGameStateChanged.clear();
        EngineOptions options;
        options.contentOverlayDir = BW_TEST_FIXTURES "/route";
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        engine_->setInputSource(&input_);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    Time& time() { return engine_->time(); }
    ScriptedInput& input() { return input_; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    void realSeconds(float seconds) { frames(int(seconds / kFrame + 0.5f)); }
    // Frames until `done` holds, at most `limit` seconds; the real seconds it took, or -1.
    template <class F>
    float secondsUntil(F done, float limit = 20) {
        for (int i = 0; i < int(limit / kFrame); ++i) {
            if (done()) return float(i) * kFrame;
            frames();
        }
        return done() ? limit : -1;
    }

    void load(const std::string& scene) {
        const bool loaded = engine_->scenes().loadNow(scene);
        std::string why;
        for (const auto& e : engine_->scenes().lastErrors()) why += e.text() + "\n";
        ASSERT_TRUE(loaded) << scene << "\n" << why;
    }
    // The scene loaded, past the start delay, and the start touch given: play has begun.
    void play(const std::string& scene) {
        load(scene);
        frames(15);
        input_.tap(time().frameCount() + 1, kOpenGround);
        frames(2);
        ASSERT_EQ(GameManager::Instance->State, GameState::GamePlay);
    }

    PlayerNavMesh& route() { return *PlayerNavMesh::Instance; }
    AttackController& attack() { return *route().ac; }
    NavMeshAgent& agent() { return *route().nma; }
    glm::vec3 ninjaPosition() { return route().transform().position(); }
    EnemyGroup& group(const std::string& name) {
        return *world().findObject(name)->getComponent<EnemyGroup>();
    }
    SceneObject& object(const std::string& name) { return *world().findObject(name); }
    float distanceToTarget() {
        return glm::distance(ninjaPosition(), route().egClosestEnemy->transform().position());
    }

private:
    std::unique_ptr<Engine> engine_;
    ScriptedInput input_;
};

}  // namespace bw::test
