/*
 * Lets a bot play the levels 1 to 12, one test each, and watches the main camera on each frame in
 * which the player is slicing a group. The frame loop in the test body decides when a cutting
 * window is open and hands the attacked group to check, which measures the enemies' places on
 * screen and looks for props in the line of sight. Faults do not stop the play: note files them
 * under the group's name, and the test reports them together once the level is won. The groups met
 * and the groups cut are gathered along the way too, so that a group the bot never cut cannot pass
 * unseen.
 */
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
#include "game/core/saved_keys.h"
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
// Two minutes of play at the 1/60 s step used below: 2 * 60 * 60 = 7200 frames.
constexpr int kFramesPerLevel = 2 * 60 * 60;
// The part of the screen the fight must stay in: clear of the level's title, bar and stars at the
// top and of the screen's edges (fractions of the screen, y up).
constexpr float kSafeLeft = 0.04f, kSafeRight = 0.96f, kSafeBottom = 0.12f, kSafeTop = 0.76f;

// The group's enemies still on their feet: their bodies' middles.
std::vector<glm::vec3> standingEnemies(EnemyGroup& group) {
    std::vector<glm::vec3> out;
    for (Transform* child : group.transform().children()) {
        SceneObject& enemy = child->object();
        // Projectiles and hostages can be children of the group as well; counting them would shift
        // the centre and raise faults for things the camera need not frame.
        if (enemy.getComponent<Projectile>() || enemy.compareTag("Hostage")) continue;
        auto* controller = enemy.getComponentInChildren<EnemyController>();
        auto* body = enemy.getComponentInChildren<Sliceable>();
        // The collider is taken from the object that holds the Sliceable, which may be a child of
        // the enemy. An enemy without one has no middle to measure and is left out.
        auto* shape = body ? body->object().getComponent<Collider>() : nullptr;
        if (!controller || controller->currentState == EnemyState::Dead || !shape) continue;
        out.push_back(shape->bounds().center());
    }
    return out;
}

// A level of the first world played by the bot from a fresh save; at every frame of every cutting
// window the camera must show the whole standing group with no prop in front of it.
class CameraFraming : public ::testing::TestWithParam<int> {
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
        // Scene 0 is loaded for each parameter, so a later level has to be chosen through the
        // save, before the load. Level 1 runs on the untouched save.
        if (GetParam() != 1) {
            write(keys::levelPointer, GetParam());
            write(keys::levelDisplay, GetParam());
        }
        ASSERT_TRUE(engine_->scenes().loadNow(0));
    }
    void TearDown() override {
        // The engine quits while the bot it takes its input from and the tally still exist.
        engine_->quit();
        tally_.reset();
        bot_.reset();
        engine_.reset();
    }

    // One frame of a cutting window: what the main camera shows of the attacked group.
    void check(EnemyGroup& group, int frameOfWindow) {
        const std::string where = group.object().name;
        // Recorded before the early return below, so a window in which nobody is left standing
        // still counts as a cut of this group.
        cut_.insert(where);
        const Camera* camera = Camera::main();
        // A failed ASSERT leaves only this function; the frame loop in the test goes on.
        ASSERT_NE(camera, nullptr);
        const std::vector<glm::vec3> enemies = standingEnemies(group);
        if (enemies.empty()) return;
        const float width = float(engine_->screen().width);
        const float height = float(engine_->screen().height);
        const std::string when = " at frame " + std::to_string(frameOfWindow) + " of the window";
        glm::vec3 centre{0};
        for (const glm::vec3& e : enemies) {
            // Dividing before adding makes the sum the mean: enemies at x = 1 and x = 3 give 0.5 +
            // 1.5 = 2.
            centre += e / float(enemies.size());
            const glm::vec3 at = camera->worldToScreenPoint(e);
            const glm::vec2 share{at.x / width, at.y / height};
            // A point whose z is zero or less is a fault whatever its shares are. On a screen 1000
            // pixels wide, x = 30 gives the share 0.03, which is left of the 0.04 limit.
            if (at.z <= 0 || share.x < kSafeLeft || share.x > kSafeRight || share.y < kSafeBottom ||
                share.y > kSafeTop)
                note(where, "an enemy at screen share (" + std::to_string(share.x) + ", " +
                                std::to_string(share.y) + ")" + when);
        }
        auto* fader = engine_->world().findComponent<PropFader>();
        ASSERT_NE(fader, nullptr);
        // The props are collected on the first checked frame and kept for the rest of the level.
        // They are held as Ref and tested before use below, as a prop may be gone by a later
        // frame.
        if (props_.empty())
            for (Transform* root : engine_->world().roots())
                for (SceneObject* prop : PropFader::propsIn(root->object())) props_.push_back(prop);
        const glm::vec3 eye = camera->transform().position();
        // A prop is in the way when the straight line from the camera to the centre of the
        // standing enemies crosses its box. One that the fader has faded is allowed there.
        for (const Ref<SceneObject>& prop : props_) {
            Bounds box;
            if (prop && propBounds(*prop, box) && segmentCrossesBox(eye, centre, box) &&
                !fader->isFaded(*prop))
                note(where, prop->name + " stands unfaded in front of the fight" + when);
        }
    }
    void note(const std::string& where, const std::string& what) {
        // Only the first description for a group is kept. The entry is created here and nowhere
        // else, so an empty faults_ means that no fault was noted.
        if (faults_[where].empty()) faults_[where] = what;
        ++faultFrames_[where];
    }

    // Declared first and so destroyed last, after the engine that was given this folder.
    const ScratchFolder data_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<LevelTally> tally_;
    std::vector<Ref<SceneObject>> props_;
    std::set<std::string> cut_;
    std::map<std::string, std::string> faults_;
    std::map<std::string, int> faultFrames_;
};

TEST_P(CameraFraming, EveryCuttingFrameShowsTheStandingGroupWithNoPropInFront) {
    std::set<std::string> groups;
    int window = 0;
    for (int frame = 0; frame < kFramesPerLevel && tally_->attempts() < 1; ++frame) {
        engine_->frame(1.0f / 60.0f);
        // Asked on each frame, because the level is not loaded at the first one and a group may be
        // gone at the end. NonStop groups are left out and so need not be cut.
        for (EnemyGroup* g : engine_->world().findComponents<EnemyGroup>())
            if (g->behaviour != EnemyGroupBehaviour::NonStop) groups.insert(g->object().name);
        AttackController* ninja =
            RouteWalker::instance ? RouteWalker::instance->attackController.get() : nullptr;
        const bool cutting = ninja && ninja->state == PlayerState::Slicing && ninja->attackedGroup;
        // Counts 1, 2, 3 through a window and drops to 0 on the first frame outside it, so the
        // frame named in a fault is relative to its window.
        window = cutting ? window + 1 : 0;
        if (cutting) check(*ninja->attackedGroup, window);
    }
    // Fatal on purpose: after a loss or a timeout the list of groups would be incomplete and the
    // checks below would prove little.
    ASSERT_EQ(tally_->wins(), 1) << "the bot must win the level to see every group";
    std::ostringstream report;
    for (const auto& [where, what] : faults_)
        report << where << ": " << faultFrames_[where] << " frames, first: " << what << "\n";
    EXPECT_TRUE(faults_.empty()) << report.str();
    std::ostringstream missed;
    for (const std::string& g : groups)
        if (!cut_.count(g)) missed << g << " ";
    EXPECT_TRUE(missed.str().empty()) << "groups never cut: " << missed.str();
}

// The end of Range is exclusive, so kLevels + 1 = 13 yields the parameters 1 to 12.
INSTANTIATE_TEST_SUITE_P(FirstWorld, CameraFraming, ::testing::Range(1, kLevels + 1));

}  // namespace
}  // namespace bw::test
