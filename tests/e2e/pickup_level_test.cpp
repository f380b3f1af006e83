#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/json.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/app/bot.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"
#include "game/core/panel_manager.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/explosive_barrel.h"
#include "game/enemies/hostage.h"
#include "game/enemies/power_up_pickup.h"
#include "game/player/attack_controller.h"
#include "game/player/player_health.h"
#include "game/player/route_walker.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 150 * 60;

// The pickup level of tests/fixtures/pickups (a guard, a wand caster and a chainsaw pickup, then
// three knights holding a captive beside an explosive barrel) played headless on a fresh data
// folder.
class PickupLevel : public ::testing::Test {
protected:
    PickupLevel() {
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        options.dataDir = data_.root();
        options.contentOverlayDir = BW_TEST_FIXTURES "/pickups";
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        engine_->setInputSource(&bot_);
    }
    void start(BotOptions options = {}) {
        bot_ = Bot(options);
        ASSERT_TRUE(engine_->scenes().loadNow("pickup_level"));
    }
    // Frames until `done` or the level is over; whether `done` came to hold.
    template <class F>
    bool runUntil(F done) {
        for (int i = 0; i < kFrameLimit && !done() && !over(); ++i) {
            engine_->frame(kFrame);
            if (const auto* pickup = engine_->world().findComponent<PowerUpPickup>())
                pickupCut_ = pickupCut_ || pickup->hasBeenCut();
            if (const auto* barrel = engine_->world().findComponent<ExplosiveBarrel>(true))
                barrelExploded_ = barrelExploded_ || barrel->exploded();
        }
        return done();
    }
    bool over() const {
        return GameManager::instance && (GameManager::instance->state() == GameState::Victory ||
                                         GameManager::instance->state() == GameState::Lose);
    }
    Hostage& captive() { return *engine_->world().findComponent<Hostage>(true); }
    AttackController& ninja() { return *engine_->world().findComponent<AttackController>(); }

    const ScratchFolder data_;  // outlives the engine that saves into it
    std::unique_ptr<Engine> engine_;
    Bot bot_;
    bool pickupCut_ = false;
    bool barrelExploded_ = false;
};

class PickupLevelByHand : public PickupLevel, public ::testing::WithParamInterface<BotStyle> {};

TEST_P(PickupLevelByHand, APlayerWhoCutsThePickupAndSparesTheCaptiveWinsWithTheChainsaw) {
    start({.style = GetParam()});
    runUntil([] { return false; });
    ASSERT_TRUE(over()) << "the level did not end";
    EXPECT_EQ(GameManager::instance->state(), GameState::Victory);
    EXPECT_TRUE(pickupCut_);
    EXPECT_TRUE(GameManager::instance->isChainsaw);
    ASSERT_NE(ninja().sword, nullptr);
    EXPECT_EQ(ninja().sword->name, "Chainsaw I") << "a video was ready, so the weapon was taken";
    int videos = 0;
    for (const Json& e : engine_->system<LocalPublisher>()->events())
        videos += e.value("call", "") == "showRewardedVideo";
    EXPECT_EQ(videos, 1) << "one tap on the offer, one video";
    EXPECT_TRUE(captive().isFreed());
    EXPECT_FALSE(captive().hasDied);
    EXPECT_GT(PlayerHealth::instance->health, 0);
}

TEST_P(PickupLevelByHand,
       WithoutTheChainsawTheHandBlowsTheBarrelAndCutsAroundTheCaptiveUntilItIsFree) {
    // No video, no pickup: the knights' armour goes stroke by stroke with the captive among them.
    engine_->system<LocalPublisher>()->settings().rewardedVideoReady = false;
    start({.style = GetParam()});
    runUntil([] { return false; });
    ASSERT_TRUE(over()) << "the level did not end";
    EXPECT_FALSE(captive().hasDied);
    EXPECT_TRUE(captive().isFreed());
    EXPECT_EQ(GameManager::instance->state(), GameState::Victory);
}

INSTANTIATE_TEST_SUITE_P(BothStyles, PickupLevelByHand,
                         ::testing::Values(BotStyle::Exact, BotStyle::Person));

TEST_F(PickupLevel, APlayerWhoCutsTheCaptiveTakesItsDeathsDamageAndSeesItShown) {
    // No video, so no chainsaw: the knights keep their armour and the captive stays a captive
    // until the hand reaches it.
    engine_->system<LocalPublisher>()->settings().rewardedVideoReady = false;
    start();
    // The bot plays until the knights' group is being cut; then a hand of its own strokes down
    // through the captive.
    ASSERT_TRUE(runUntil([&] {
        const EnemyGroup* group =
            RouteWalker::instance ? RouteWalker::instance->enemyGroup.get() : nullptr;
        return group && group->index == 2 && ninja().state == PlayerState::Slicing;
    }));
    ScriptedInput hand;
    engine_->setInputSource(&hand);
    // The cutting view settles first.
    for (int i = 0; i < 20; ++i) engine_->frame(kFrame);
    PlayerHealth& health = *PlayerHealth::instance;
    const int before = health.health;
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Collider* body = captive().object().getComponentInChildren<Collider>();
    ASSERT_NE(body, nullptr);
    const glm::vec2 at(camera->worldToScreenPoint(body->bounds().center()));
    const int frame = engine_->time().frameCount() + 1;
    hand.swipe(frame, {at + glm::vec2(0, -120), at + glm::vec2(0, 120)}, 6);
    for (int i = 0; i < 30 && !captive().hasDied; ++i) engine_->frame(kFrame);

    EXPECT_TRUE(captive().hasDied);
    EXPECT_EQ(before - health.health, std::min(before, health.maxHealth))
        << "the captive's death costs the ninja its starting health";
    // The health display shows what is left, and the loss follows.
    ASSERT_NE(health.healthText, nullptr);
    EXPECT_EQ(health.healthText->text,
              std::to_string(health.health) + "/" + std::to_string(health.maxHealth));
    EXPECT_TRUE(health.healthDisplay->object().activeInHierarchy());
    EXPECT_EQ(GameManager::instance->state(), GameState::Lose);
    for (int i = 0; i < 60; ++i) engine_->frame(kFrame);
    const PanelManager* panels = engine_->world().findComponent<PanelManager>();
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(panels->lossPanel->activeInHierarchy());
}

}  // namespace
}  // namespace bw::test
