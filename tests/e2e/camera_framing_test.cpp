#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/target_group.h"
#include "engine/physics/collider.h"
#include "engine/platform/base/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "game/app/bot.h"
#include "game/app/level_tally.h"
#include "game/core/game_systems.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/projectile.h"
#include "game/player/attack_controller.h"
#include "game/player/prop_fader.h"
#include "game/player/route_walker.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

constexpr int kLevels = 12;
constexpr int kFramesPerLevel = 2 * 60 * 60;
// The part of the screen the fight must stay in: clear of the level's title, bar and stars at the
// top and of the screen's edges (fractions of the screen, y up).
constexpr float kSafeLeft = 0.04f, kSafeRight = 0.96f, kSafeBottom = 0.12f, kSafeTop = 0.76f;

// The group's enemies still on their feet: their bodies' middles.
std::vector<glm::vec3> standingEnemies(EnemyGroup& group) {
    std::vector<glm::vec3> out;
    for (Transform* child : group.transform().children()) {
        SceneObject& enemy = child->object();
        if (enemy.getComponent<Projectile>() || enemy.compareTag("Hostage")) continue;
        auto* controller = enemy.getComponentInChildren<EnemyController>();
        auto* body = enemy.getComponentInChildren<Sliceable>();
        auto* shape = body ? body->object().getComponent<Collider>() : nullptr;
        if (!controller || controller->currentState == EnemyState::Dead || !shape) continue;
        out.push_back(shape->bounds().center());
    }
    return out;
}

// The first world played by the bot from a fresh save; at every frame of every cutting window the
// camera must show the whole standing group with no prop in front of it.
class CameraFraming : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        EngineOptions options;
        options.dataDir = data_.root();
        engine_ = std::make_unique<Engine>(options);
        installGameSystems(*engine_, true);
        bot_ = std::make_unique<Bot>();
        engine_->setInputSource(bot_.get());
        tally_ = std::make_unique<LevelTally>();
        ASSERT_TRUE(engine_->scenes().loadNow(0));
    }
    void TearDown() override {
        engine_->quit();
        tally_.reset();
        bot_.reset();
        engine_.reset();
    }

    // One frame of a cutting window: what the main camera shows of the attacked group.
    void check(EnemyGroup& group) {
        const std::string where = engine_->scenes().activeName() + "/" + group.object().name;
        cut_.insert(where);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const std::vector<glm::vec3> enemies = standingEnemies(group);
        if (enemies.empty()) return;
        const float width = float(engine_->screen().width);
        const float height = float(engine_->screen().height);
        glm::vec3 centre{0};
        for (const glm::vec3& e : enemies) {
            centre += e / float(enemies.size());
            const glm::vec3 at = camera->worldToScreenPoint(e);
            const glm::vec2 share{at.x / width, at.y / height};
            if (at.z <= 0 || share.x < kSafeLeft || share.x > kSafeRight || share.y < kSafeBottom ||
                share.y > kSafeTop)
                note(where, "an enemy at screen share (" + std::to_string(share.x) + ", " +
                                std::to_string(share.y) + ")");
        }
        auto* fader = engine_->world().findComponent<PropFader>();
        ASSERT_NE(fader, nullptr);
        const glm::vec3 eye = camera->transform().position();
        for (Transform* root : engine_->world().roots())
            for (SceneObject* prop : PropFader::propsIn(root->object())) {
                Bounds box;
                if (propBounds(*prop, box) && segmentCrossesBox(eye, centre, box) &&
                    !fader->isFaded(*prop))
                    note(where, prop->name + " stands unfaded in front of the fight");
            }
    }
    void note(const std::string& where, const std::string& what) {
        if (faults_[where].empty()) faults_[where] = what;
        ++faultFrames_[where];
    }

    const ScratchFolder data_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<LevelTally> tally_;
    std::set<std::string> cut_;
    std::map<std::string, std::string> faults_;
    std::map<std::string, int> faultFrames_;
};

TEST_F(CameraFraming, EveryCuttingFrameShowsTheStandingGroupWithNoPropInFront) {
    std::set<std::string> groups;
    for (int frame = 0; frame < kLevels * kFramesPerLevel && tally_->attempts() < kLevels;
         ++frame) {
        engine_->frame(1.0f / 60.0f);
        for (EnemyGroup* g : engine_->world().findComponents<EnemyGroup>())
            if (g->behaviour != EnemyGroupBehaviour::NonStop)
                groups.insert(engine_->scenes().activeName() + "/" + g->object().name);
        AttackController* ninja =
            RouteWalker::instance ? RouteWalker::instance->attackController.get() : nullptr;
        if (ninja && ninja->state == PlayerState::Slicing && ninja->attackedGroup)
            check(*ninja->attackedGroup);
    }
    ASSERT_EQ(tally_->wins(), kLevels) << "the bot must win the world to see every group";
    std::ostringstream report;
    for (const auto& [where, what] : faults_)
        report << where << ": " << faultFrames_[where] << " frames, first: " << what << "\n";
    EXPECT_TRUE(faults_.empty()) << report.str();
    std::ostringstream missed;
    for (const std::string& g : groups)
        if (!cut_.count(g)) missed << g << " ";
    EXPECT_TRUE(missed.str().empty()) << "groups never cut: " << missed.str();
}

}  // namespace
}  // namespace bw::test
