#include "game/enemies/enemy_armour.h"
#include "route_fixture.h"

namespace bw::test {
namespace {

using Shurikens = RouteTest;

// Thrown at armour they fly 0.5 s of real time even in slow motion, and hit for 7 with the
// weapon index's default of 1.
TEST_F(Shurikens, ReachTheArmourInHalfASecondOfRealTimeInSlowMotion) {
    play("route_armour");
    auto* armour = object("Knight").getComponent<EnemyArmour>();
    armour->setPointsLeft(100);
    attack().setTimeScale(AttackController::kSlowMotionScale);

    EXPECT_EQ(attack().throwShurikensAtArmour(99), 1);
    realSeconds(0.45f);
    EXPECT_EQ(armour->pointsLeft(), 100);
    EXPECT_NE(world().findObject("shuriken"), nullptr);
    realSeconds(0.1f);
    EXPECT_EQ(armour->pointsLeft(), 93);
    EXPECT_EQ(world().findObject("shuriken"), nullptr);
}

TEST_F(Shurikens, AtThePresetTargetsCountNone) {
    play("route_armour");
    EXPECT_EQ(attack().throwShurikensAt({&object("Knight"), &object("Enemy")}), 0);
    // No armour is hit by them.
    realSeconds(0.5f);
    EXPECT_EQ(object("Knight").getComponent<EnemyArmour>()->pointsLeft(),
              object("Knight").getComponent<EnemyArmour>()->startingPoints());
}

}  // namespace
}  // namespace bw::test
