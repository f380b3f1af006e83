#pragma once

#include <string>

#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/enemies/power_up_pickup.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

// The pickup level of tests/fixtures/pickups over the real content: a group of a guard, a wand
// caster and a chainsaw pickup, then three knights with a captive.
class PickupLevelTest : public GameEngineTest {
protected:
    PickupLevelTest() : GameEngineTest(overRealContent("pickups")) {}

    // The level loaded and the start touch given.
    void play() {
        load("pickup_level");
        frames(15);
        input().tap(time().frameCount() + 1, kOpenGround);
        frames(2);
        ASSERT_EQ(GameManager::instance->state(), GameState::GamePlay);
    }
    // The ninja stops where it is, out of the enemies' reach.
    void holdNinjaBack() { RouteWalker::instance->setAgentActive(false); }
    AttackController& ninja() { return *world().findComponent<AttackController>(); }
    PowerUpPickup* pickup() { return world().findComponent<PowerUpPickup>(true); }
    // Frames until `done` holds, for at most `limit` real seconds; whether it came to hold.
    template <class F>
    bool runUntil(F done, float limit) {
        for (int i = 0; i < int(limit / kFrame) && !done(); ++i) frames();
        return done();
    }
};

}  // namespace bw::test
