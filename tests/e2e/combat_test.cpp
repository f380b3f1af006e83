/*
 * Fights one small fixture level twice, once with a bot that swipes and once with one that does
 * not, and checks how each fight ends. play sets up the engine, the bot and the event reporter,
 * then steps frames until the game manager reports a victory or a loss. It also returns when the
 * frame limit runs out, so the tests assert over() before they look at the result. What can only
 * be seen during the fight is kept in flags; the rest is read from the world and the local
 * publisher afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/app/bot.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"
#include "game/core/panel_manager.h"
#include "game/core/progress_reporter.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/projectile.h"
#include "game/player/player_health.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// 150 seconds of play at kFrame: 9000 frames.
constexpr int kFrameLimit = 150 * 60;

// A level of three groups (two rock throwers, a ghost, an armoured knight with a squire) played
// headless by the bot on a fresh data folder.
class CombatLevel : public ::testing::Test {
protected:
    void play(BotOptions botOptions) {
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        options.dataDir = data_.root();
        options.contentOverlayDir = BW_TEST_FIXTURES "/combat";
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        bot_ = std::make_unique<Bot>(botOptions);
        engine_->setInputSource(bot_.get());
        // Created before the level loads, so the reporter is in place from the first frame;
        // missionEvents later counts what the publisher received.
        engine_->world().createObject("Progress Events")->addComponent<ProgressReporter>();
        // A failed load only leaves play; the over() check in the test then fails as well.
        ASSERT_TRUE(engine_->scenes().loadNow("combat_level"));
        // Notes every projectile seen flying and whether it was cut.
        for (int i = 0; i < kFrameLimit && !over(); ++i) {
            engine_->frame(kFrame);
            for (Projectile* p : engine_->world().findComponents<Projectile>()) {
                // The flags are only ever set, since a projectile may no longer exist when the
                // fight ends.
                if (p->active) sawProjectile_ = true;
                if (p->hasBeenSliced) sawProjectileCut_ = true;
            }
        }
    }
    // False while there is no game manager. state() has no such check, so it may be called only
    // once a manager exists.
    bool over() const {
        return GameManager::instance && (GameManager::instance->state() == GameState::Victory ||
                                         GameManager::instance->state() == GameState::Lose);
    }
    GameState state() const { return GameManager::instance->state(); }
    int missionEvents(const std::string& event) {
        int n = 0;
        for (const Json& e : engine_->system<LocalPublisher>()->events())
            if (e.value("event", "") == event) ++n;
        return n;
    }

    const ScratchFolder data_;  // outlives the engine that saves into it
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Bot> bot_;
    bool sawProjectile_ = false;
    bool sawProjectileCut_ = false;
};

TEST_F(CombatLevel, PlayerWhoCutsTheProjectilesWins) {
    play({});
    ASSERT_TRUE(over()) << "the level did not end";
    EXPECT_EQ(state(), GameState::Victory);
    EXPECT_TRUE(sawProjectile_) << "the throwers and the ghost fought back";
    EXPECT_TRUE(sawProjectileCut_);
    EXPECT_TRUE(engine_->world().findComponents<EnemyArmour>(true).empty())
        << "the knight's armour was broken";
    EXPECT_GT(PlayerHealth::instance->health, 0);
    EXPECT_EQ(missionEvents("missionFailed"), 0);
}

TEST_F(CombatLevel, PlayerWhoDoesNothingLoses) {
    // The other bot options keep their defaults, so swiping is the one thing that differs from the
    // winning run.
    play({.swipes = false});
    ASSERT_TRUE(over()) << "the level did not end";
    EXPECT_EQ(state(), GameState::Lose);
    EXPECT_EQ(PlayerHealth::instance->health, 0);
    // One more second of frames lets the loss panel come up, and shows that the count of one
    // "missionFailed" does not grow while the level stays lost.
    for (int i = 0; i < 60; ++i) engine_->frame(kFrame);
    const PanelManager* panels = engine_->world().findComponent<PanelManager>();
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(panels->lossPanel->activeInHierarchy());
    EXPECT_EQ(missionEvents("missionFailed"), 1);
}

}  // namespace
}  // namespace bw::test
