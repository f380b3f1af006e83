/*
 * Checks the rules by which the player's animation driver accepts state requests and moves the
 * walk blend. Requests go in through the driver, and the tests compare what it recorded with what
 * the animator really plays.
 */
#include "game/player/player_anim.h"
#include "engine/anim/animator.h"
#include "route_fixture.h"

namespace bw::test {
namespace {

class Anim : public RouteTest {
protected:
    PlayerAnim& driver() { return *route().playerAnim; }
    Animator& animator() { return *driver().pulse; }
};

TEST_F(Anim, DeathDuringTheWarpWindUpIsRecordedButNotPlayed) {
    play("route_single");
    driver().updateAnimState(driver().warp);
    frames(2);
    driver().updateAnimState(driver().death);
    frames(10);

    EXPECT_EQ(driver().requestedState, "death");
    // The request is recorded but the animator never enters the state, so the two have to be
    // checked separately.
    EXPECT_NE(animator().stateName(), "death");
    // Every later request is ignored.
    driver().updateAnimState(driver().walk);
    driver().updateAnimState(driver().jump);
    EXPECT_EQ(driver().requestedState, "death");
}

TEST_F(Anim, DeathPlaysOutsideTheWarp) {
    play("route_single");
    driver().updateAnimState(driver().death);
    frames(10);
    EXPECT_EQ(animator().stateName(), "death");
    EXPECT_FALSE(animator().getBool("bladeMode"));
}

TEST_F(Anim, WalkBlendStepsTowardTheSpeedOneStepPerCall) {
    play("route_single");
    agent().setStopped(false);
    animator().setFloat("Blend", 0.5f);
    driver().setWalking(1);
    // The step is a fixed 0.03 towards the target: 0.5 rises to 0.53, and the next call brings it
    // back to 0.5.
    EXPECT_FLOAT_EQ(animator().getFloat("Blend"), 0.53f);
    driver().setWalking(0);
    EXPECT_FLOAT_EQ(animator().getFloat("Blend"), 0.5f);

    // A stopped agent rests the blend at once.
    agent().setStopped(true);
    driver().setWalking(1);
    EXPECT_EQ(animator().getFloat("Blend"), 0);
}

}  // namespace
}  // namespace bw::test
