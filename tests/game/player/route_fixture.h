#pragma once

#include <string>

#include "engine/nav/nav_mesh_agent.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

// The real content (level base, ninja, animations) with the small route scenes of
// tests/fixtures/route laid over it; a headless engine at 60 frames per second.
class RouteTest : public GameEngineTest {
protected:
    RouteTest() : GameEngineTest(overRealContent("route")) {}

    // Frames until `done` holds, at most `limit` seconds; the real seconds it took, or -1.
    template <class F>
    float secondsUntil(F done, float limit = 20) {
        for (int i = 0; i < int(limit / kFrame); ++i) {
            if (done()) return float(i) * kFrame;
            frames();
        }
        return done() ? limit : -1;
    }

    // The scene loaded, past the start delay, and the start touch given: play has begun.
    void play(const std::string& scene) {
        load(scene);
        frames(15);
        input().tap(time().frameCount() + 1, kOpenGround);
        frames(2);
        ASSERT_EQ(GameManager::instance->state(), GameState::GamePlay);
    }

    RouteWalker& route() { return *RouteWalker::instance; }
    AttackController& attack() { return *route().attackController; }
    NavMeshAgent& agent() { return *route().navAgent; }
    glm::vec3 ninjaPosition() { return route().transform().position(); }
    EnemyGroup& group(const std::string& name) {
        return *world().findObject(name)->getComponent<EnemyGroup>();
    }
    SceneObject& object(const std::string& name) { return *world().findObject(name); }
    float distanceToTarget() {
        return glm::distance(ninjaPosition(), route().targetEnemy->transform().position());
    }
};

}  // namespace bw::test
