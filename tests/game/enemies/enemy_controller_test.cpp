/*
 * Checks how enemies choose their swing damage and how they behave once their group is current:
 * standing guard, chasing, appearing by surprise or hopping. The damage test builds bare groups in
 * code, while the others play the chase scene and look its enemies up by name. Those tests change
 * the situation through the ninja's route, the group or the enemy state, then run frames and
 * measure positions or health. Distances are compared with margins, because movement goes on frame
 * by frame.
 */
#include "game/enemies/enemy_controller.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/core/saved_keys.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_group.h"

namespace bw::test {
namespace {

class EnemyBehaviour : public CombatTest {};

// The cases fit counter + 2, capped at a fifth of the maximum health, divided by ten for a boss
// group, truncated and raised to at least 1. Counter 10 with 30 health gives 12, capped to 6;
// counter 19 in a boss group gives 21, then 2.1, then 2.
TEST_F(EnemyBehaviour, SwingDamageFollowsTheCounterWithItsCapAndFloor) {
    struct Case {
        int counter;
        int healthUpgrade;  // maximum health 15h + 30
        bool bossGroup;
        int damage;
    };
    const Case cases[] = {
        {3, 5, false, 5},   // 105 health: the cap of 21 does not bite
        {3, 5, true, 1},    // a boss group's tenth, raised to the floor
        {10, 0, false, 6},  // 30 health: capped at a fifth
        {28, 0, false, 6},  //
        {1, 0, true, 1},    // 0.3 truncates to 0, raised to 1
        {19, 10, true, 2},  // 2.1 truncates to 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter) + ", boss " +
                     std::to_string(c.bossGroup));
        // Saved values and the boss flag are in place before the enemy is created, so it sees the
        // case's values from its first frame.
        write(keys::firebaseLevelCounter, c.counter);
        write(keys::healthUpgrade, c.healthUpgrade);
        SceneObject* group = world().createObject("Group");
        group->addComponent<EnemyGroup>()->isBoss = c.bossGroup;
        SceneObject* enemy = world().createObject("Enemy", &group->transform());
        auto* ec = enemy->addComponent<EnemyController>();
        frames(1);
        EXPECT_EQ(ec->swingDamage(), c.damage);
        // Takes the enemy along, as it hangs below the group; the frame after it lets the removal
        // finish before the next case.
        world().remove(group);
        frames(1);
    }
}

TEST_F(EnemyBehaviour, PingPongEnemyNeverWalksButSwingsOnceWithinTen) {
    play("combat_chase");
    SceneObject& guard = object("Guard");
    EnemyController& ec = component<EnemyController>("Guard");
    ASSERT_EQ(ec.currentState, EnemyState::Chase);
    const glm::vec3 start = guard.transform().position();
    // Height is left out, so that only walking over the ground counts as movement.
    const auto flatMove = [&] {
        glm::vec3 moved = guard.transform().position() - start;
        moved.y = 0;
        return glm::length(moved);
    };
    // The ninja stands off a ping-pong group, 14 units away: nobody closes in.
    realSeconds(2);
    EXPECT_LT(flatMove(), 0.05f);
    EXPECT_FALSE(ec.startedSwinging);

    // Within 10 (but beyond the chase reach of 9) of the walking ninja it swings.
    ASSERT_TRUE(RouteWalker::instance->navAgent->warp(start + glm::vec3(0, 0, -9.5f)));
    PlayerHealth& health = *PlayerHealth::instance;
    // Read before the next frames run, so that the whole loss from the swing is measured.
    const int before = health.health;
    frames(2);
    EXPECT_TRUE(ec.startedSwinging);
    EXPECT_FALSE(ec.hostageSwing);
    // The swing lands at the end of the slash, at half speed in the first levels.
    ASSERT_TRUE(runUntil([&] { return health.health < before; }, 4));
    EXPECT_EQ(before - health.health, ec.swingDamage());
    // Long enough for another swing to land if the guard started one; the total loss must still
    // equal a single swing.
    realSeconds(3);
    EXPECT_EQ(before - health.health, ec.swingDamage()) << "one swing only";
    EXPECT_LT(flatMove(), 0.05f);
}

TEST_F(EnemyBehaviour, ChaserOfTheNextGroupRunsAtTheNinja) {
    play("combat_chase");
    SceneObject& runner = object("Runner");
    EnemyController& ec = component<EnemyController>("Runner");
    EXPECT_EQ(ec.currentState, EnemyState::Disabled);
    const auto distance = [&] {
        return glm::distance(runner.transform().position(),
                             RouteWalker::instance->transform().position());
    };
    realSeconds(1);
    const float asleep = distance();
    // Waking the group changes the state within the call; no frame has to run before the check.
    component<EnemyGroup>("Runners").setNext(true);
    EXPECT_EQ(ec.currentState, EnemyState::Chase);
    realSeconds(2);
    EXPECT_LT(distance(), asleep - 4);
}

TEST_F(EnemyBehaviour, JumpScareGroupAppearsOnlyWhenItBecomesNext) {
    play("combat_chase");
    // The lurker starts inactive, so this lookup relies on the fixture's fallback search through
    // inactive objects.
    SceneObject& lurker = object("Lurker");
    EXPECT_FALSE(lurker.activeSelf());
    RouteWalker& route = *RouteWalker::instance;
    route.advanceRoute(&component<EnemyGroup>("Still"));
    frames(1);
    EXPECT_FALSE(lurker.activeSelf()) << "not next yet";
    EXPECT_EQ(world().findObject("Surprise Appear"), nullptr);
    // This second advance is the one that makes the lurker's group next; the first left it hidden
    // and created no effect.
    route.advanceRoute(&component<EnemyGroup>("Runners"));
    frames(1);
    EXPECT_TRUE(lurker.activeSelf());
    SceneObject* effect = world().findObject("Surprise Appear");
    ASSERT_NE(effect, nullptr);
    glm::vec3 offset = effect->transform().position() - lurker.transform().position();
    offset.y = 0;
    EXPECT_LT(glm::length(offset), 0.01f);
}

TEST_F(EnemyBehaviour, JumperHopsOneUnitUpAndBack) {
    play("combat_chase");
    SceneObject* jumper = engine().instantiate("stickmanJumper", {6, 0, 60}, glm::quat(1, 0, 0, 0),
                                               &object("Runners").transform());
    ASSERT_NE(jumper, nullptr);
    frames(1);
    auto* agent = jumper->getComponent<NavMeshAgent>();
    jumper->getComponent<EnemyController>()->updateEnemyState(EnemyState::Chase);
    float highest = 0;
    // Runs one full hop, 1.5 s up and 1 s down, and keeps the highest offset seen, since the peak
    // falls in the middle of the loop.
    for (int i = 0; i < int(2.5f / kFrame); ++i) {
        frames(1);
        highest = std::max(highest, agent->baseOffset);
    }
    EXPECT_NEAR(highest, 1, 0.02f) << "up over 1.5 s";
    EXPECT_LT(agent->baseOffset, 0.1f) << "down again over 1 s";
    // 0.7 s is a little under half of the next 1.5 s rise, so the offset should be well clear of
    // 0.3 again.
    realSeconds(0.7f);
    EXPECT_GT(agent->baseOffset, 0.3f) << "and hopping again";
}

}  // namespace
}  // namespace bw::test
