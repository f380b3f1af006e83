/*
 * Checks which virtual camera is live as play moves from the menu view to the walking view, and
 * through the wind-up, flight and cuts of an attack. The tests change the game state through a
 * tap, the attack controller or the camera controller itself, run a frame, and then ask the
 * CameraBrain which camera won. Two tests call the slicing switch directly and read the target
 * group it fills for the slicing camera to look at.
 */
#include "game/player/camera_controller.h"

#include <vector>

#include "engine/camera/camera_brain.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/enemy_group.h"

namespace bw::test {
namespace {

class Cameras : public CombatTest {
protected:
    CameraController& cameras() { return *world().findComponent<CameraController>(); }
    VirtualCamera* live() { return world().findComponent<CameraBrain>()->live(); }
    AttackController& ninja() { return *RouteWalker::instance->attackController; }
    // The ninja at its stand-off before the first group.
    void arrive() {
        // A ninja that has not set off yet would pass the speed check too, so the position check
        // makes sure the walk has taken place.
        ASSERT_TRUE(runUntil(
            [&] {
                return glm::length(RouteWalker::instance->navAgent->velocity()) < 0.01f &&
                       RouteWalker::instance->transform().position().z > 5;
            },
            10));
    }
};

TEST_F(Cameras, MenuViewUntilTheStartTouchThenWalking) {
    loadReady("combat_cameras");
    CameraController& cc = cameras();
    frames(1);
    EXPECT_EQ(live(), cc.menuCam.get());
    EXPECT_TRUE(cc.walkingCam->object().activeInHierarchy());
    EXPECT_EQ(cc.walkingCam->priority, 69);
    tap();
    frames(1);
    // The walking camera was already active at priority 69, so dropping the menu camera to -1 is
    // enough to hand over the view.
    EXPECT_EQ(cc.menuCam->priority, -1);
    EXPECT_EQ(live(), cc.walkingCam.get());
}

TEST_F(Cameras, WarpCameraOnlyDuringTheWindUp) {
    play("combat_cameras");
    arrive();
    CameraController& cc = cameras();
    AttackController& attackController = ninja();
    SceneObject& target = RouteWalker::instance->targetEnemy->object();
    attackController.initialiseWarp(&target, &target, false);
    frames(1);
    ASSERT_EQ(attackController.state, PlayerState::WindUp);
    EXPECT_EQ(live(), cc.warpCam.get());
    ASSERT_TRUE(runUntil([&] { return attackController.state == PlayerState::Warping; }, 3));
    // The brain gets a frame after each state change before live() is read, as the choice is made
    // in its update.
    frames(1);
    EXPECT_EQ(live(), cc.walkingCam.get()) << "the flight is seen by the walking camera";
    ASSERT_TRUE(runUntil([&] { return attackController.state == PlayerState::Slicing; }, 3));
    frames(1);
    EXPECT_EQ(live(), cc.slicingCam.get());
}

TEST_F(Cameras, SlicingViewWeighsEachEnemyAgainstTheNinja) {
    play("combat_cameras");
    CameraController& cc = cameras();
    cc.switchToSlicing(&object("E2"), false);
    const std::vector<TargetGroupMember>& members = cc.slicingTargetGroup->members;
    // Three enemies plus the ninja, who is added last. The ninja's 2.7 nearly balances the
    // enemies' combined weight of 3.
    ASSERT_EQ(members.size(), 4u) << "the bomb and the hostage are left out";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(members[size_t(i)].weight, 1);
        EXPECT_FLOAT_EQ(members[size_t(i)].radius, 0.3f);
    }
    EXPECT_EQ(members[3].target.get(), &RouteWalker::instance->object());
    EXPECT_FLOAT_EQ(members[3].weight, 2.7f);
    EXPECT_FLOAT_EQ(members[3].radius, 0.2f);
    EXPECT_EQ(cc.slicingCam->lookAt.get(), &cc.slicingTargetGroup->object());
}

TEST_F(Cameras, GroupOfBombsAndHostagesLeavesTheSlicingViewAlone) {
    play("combat_cameras");
    CameraController& cc = cameras();
    RouteWalker::instance->advanceRoute(&component<EnemyGroup>("Three"));
    frames(1);
    ASSERT_EQ(RouteWalker::instance->currentGroup(), &component<EnemyGroup>("Loose"));
    // Remembered before the switch, because with nobody to frame the camera must keep its earlier
    // target instead of turning to an empty group.
    SceneObject* before = cc.slicingCam->lookAt.get();
    cc.switchToSlicing(&object("Bomb A"), true);
    EXPECT_TRUE(cc.slicingTargetGroup->members.empty());
    EXPECT_EQ(cc.slicingCam->lookAt.get(), before);
}

}  // namespace
}  // namespace bw::test
