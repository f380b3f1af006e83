/*
 * Checks how PlayerAnim turns requested states and walking speed into animator values.
 * UpdateAnimState records the request in AnimState and normally plays it, but a death during the
 * warp is recorded without being played, and it then blocks later requests.
 */
#include "game/player/player_anim.h"
#include "engine/anim/animator.h"
#include "route_fixture.h"

namespace bw::test {
namespace {

class Anim : public RouteTest {
protected:
    PlayerAnim& driver() { return *route().playerAnim; }
    Animator& animator() { return *driver().anim; }
};

TEST_F(Anim, DeathDuringTheWarpWindUpIsRecordedButNotPlayed) {
    play("route_single");
    driver().UpdateAnimState(driver().warp);
    // Gives the warp time to begin, so that the death request arrives in the middle of it.
    frames(2);
    driver().UpdateAnimState(driver().death);
    frames(10);

    EXPECT_EQ(driver().AnimState, "death");
    EXPECT_NE(animator().stateName(), "death");
    // Every later request is ignored.
    driver().UpdateAnimState(driver().walk);
    driver().UpdateAnimState(driver().jump);
    EXPECT_EQ(driver().AnimState, "death");
}

TEST_F(Anim, DeathPlaysOutsideTheWarp) {
    play("route_single");
    driver().UpdateAnimState(driver().death);
    frames(10);
    EXPECT_EQ(animator().stateName(), "death");
    EXPECT_FALSE(animator().getBool("bladeMode"));
}

TEST_F(Anim, WalkBlendStepsTowardTheSpeedOneStepPerCall) {
    play("route_single");
    // A stopped agent would force the blend to 0, so it has to be released before the steps can be
    // seen.
    agent().setStopped(false);
    animator().setFloat("Blend", 0.5f);
    driver().SetWalking(1);
    // One call moves the blend by 0.03 however far the target is: 0.5 goes to 0.53 on the way to
    // 1, then back to 0.5 on the way to 0.
    EXPECT_FLOAT_EQ(animator().getFloat("Blend"), 0.53f);
    driver().SetWalking(0);
    EXPECT_FLOAT_EQ(animator().getFloat("Blend"), 0.5f);

    // A stopped agent rests the blend at once.
    agent().setStopped(true);
    driver().SetWalking(1);
    EXPECT_EQ(animator().getFloat("Blend"), 0);
}

}  // namespace
}  // namespace bw::test
