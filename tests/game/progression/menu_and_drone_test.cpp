/*
 * Runs two small components through the engine: a canvas that is shown only until play starts, and
 * a drone that flies in, lets go of its cargo and removes itself. The drone test steps time by
 * hand to points between the stages of the flight.
 */
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/progression/menu_only_canvas.h"
#include "game/progression/swing_upgrade_drone.h"
#include "tests/game/progression/level_fixture.h"

namespace bw::test {

namespace {

TEST_F(SwordsLevelTest, MenuScreensHideOnceTheLevelStarts) {
    Canvas& menuScreens = *world().findComponent<MenuOnlyCanvas>()->object().getComponent<Canvas>();
    EXPECT_TRUE(menuScreens.enabled());
    // Announced by hand, so the canvas is tested without playing through a level start.
    GameManager::stateChanged(GameState::GamePlay);
    EXPECT_FALSE(menuScreens.enabled());
}

TEST_F(SwordsTest, DroneDropsWhatItCarriesAndFliesOff) {
    SceneObject* drone = world().createObject("Drone");
    drone->transform().setLocalPosition({3, 5, 0});
    SceneObject* crate = world().createObject("Crate", &drone->transform());
    crate->addComponent<BoxCollider>();
    Rigidbody* body = crate->addComponent<Rigidbody>();
    drone->addComponent<SwingUpgradeDrone>();
    // Turns false once the object is destroyed; the plain pointer would dangle and could not be
    // asked.
    Ref<SceneObject> alive = drone;

    frames(2);
    EXPECT_TRUE(body->isKinematic) << "carried without falling";
    EXPECT_EQ(crate->parentObject(), drone);
    realSeconds(0.5f);  // 3 units at 10 per second takes 0.4 s
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(crate->parentObject(), nullptr);
    // 12 / 17 is about 0.7 s, so with the pause the drone is gone some 0.9 s after the drop, well
    // inside this wait.
    realSeconds(1.5f);  // 0.2 s pause, then 12 units at 17 per second
    EXPECT_FALSE(alive);
}

}  // namespace

}  // namespace bw::test
