/*
 * Plays level 1 up to its first two enemies and sweeps one scripted stroke across them at a range
 * of durations and frame rates, expecting both to end in more than one piece. A second scenario
 * sends a stroke over their heads, one through them and then a tap, and compares the miss counter
 * with the miss sounds played. Both begin with landAtFirstGroup, which has to finish before enemy
 * positions are projected, since the projection depends on where the main camera stands. Input is
 * booked for a coming frame number, so it takes effect only as step runs frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/camera.h"
#include "engine/slice/sliceable.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "game/slicing/swipe_line.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {
namespace {

// Level 1 as a player meets it: the ninja walks up to the first group of two stickmen and lands
// in front of them in slow motion; then one stroke across both, at a chosen speed and frame rate.
class StrokeSpeed : public GameEngineTest {
protected:
    StrokeSpeed() : GameEngineTest(EngineOptions{}) {}

    // Gives the engine a fixed 1 / fps seconds per frame, so a count of seconds × fps covers the
    // same unscaled time at any rate: 2 s is 60 frames at 30 fps and 240 at 120.
    void step(float fps, int n = 1) {
        for (int i = 0; i < n; ++i) engine().frame(1.0f / fps);
    }
    int frameCount() { return time().frameCount(); }
    AttackController& attack() { return *RouteWalker::instance->attackController; }

    // Projects a point 1.1 units above the enemy's origin and drops the depth, because swipes take
    // 2D screen points.
    static glm::vec2 chestOnScreen(const SceneObject& enemy) {
        const glm::vec3 chest = enemy.transform().position() + glm::vec3(0, 1.1f, 0);
        const glm::vec3 s = Camera::main()->worldToScreenPoint(chest);
        return {s.x, s.y};
    }

    // Starts level 1 and brings the ninja, slicing, in front of the whole first group.
    void landAtFirstGroup(float fps) {
        load("1");
        step(fps, int(2 * fps));
        input().tap(frameCount() + 1, kOpenGround);
        step(fps, 3);
        ASSERT_EQ(GameManager::instance->state(), GameState::GamePlay);
        const auto group = enemiesOf("Group 1");
        // A bounded wait: it ends once the target is nearer than 12 units, or after 30 s of
        // frames. There may be no target yet, so the pointer is tested before its position is
        // read.
        for (int i = 0; i < int(30 * fps); ++i) {
            Sliceable* target = RouteWalker::instance->targetEnemy.get();
            if (target &&
                glm::distance(attack().transform().position(), target->transform().position()) < 12)
                break;
            step(fps);
        }
        // A quick warp lands the ninja without a cut of its own.
        attack().startQuickWarp(*group.front());
        // Runs until the time scale falls to 0.11 or below, for at most 5 s; the state check after
        // it tells a landing from a timeout.
        for (int i = 0; i < int(5 * fps) && time().timeScale() > 0.11f; ++i) step(fps);
        ASSERT_EQ(attack().state, PlayerState::Slicing);
        step(fps, int(0.4f * fps));  // the slicing camera settles
    }
};

struct StrokeCase {
    float seconds;
    float fps;
};

class StrokeSpeedTable : public StrokeSpeed, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeSpeedTable, AStrokeAcrossTheGroupCutsEveryEnemyItCrosses) {
    const StrokeCase c = GetParam();
    landAtFirstGroup(c.fps);
    const auto group = enemiesOf("Group 1");
    ASSERT_EQ(group.size(), 2u);
    // Each enemy has to start whole, or the final check could pass without any cut.
    for (const auto& e : group) ASSERT_EQ(pieces(e), 1u);
    const glm::vec2 a = chestOnScreen(*group[0]);
    const glm::vec2 b = chestOnScreen(*group[1]);
    // The stroke starts and ends 80 pixels outside the two chests: for chests at (400, 900) and
    // (600, 900) it runs from (320, 900) to (680, 900).
    const glm::vec2 along = glm::normalize(b - a);
    // Rounds to the nearest frame and keeps at least one: 0.05 s at 30 fps is 1.5, so 2 frames,
    // and at 120 fps it is 6.
    const int strokeFrames = std::max(1, int(std::lround(c.seconds * c.fps)));
    input().swipe(frameCount() + 1, {a - along * 80.0f, b + along * 80.0f}, strokeFrames);
    step(c.fps, strokeFrames + int(0.3f * c.fps));
    for (size_t k = 0; k < group.size(); ++k)
        EXPECT_GT(pieces(group[k]), 1u) << group[k]->name << " was crossed but not cut";
}

std::vector<StrokeCase> strokeCases() {
    std::vector<StrokeCase> cases;
    for (float fps : {30.0f, 60.0f, 120.0f})
        for (float seconds : {0.05f, 0.09f, 0.15f, 0.28f, 0.5f, 0.8f, 1.0f})
            cases.push_back({seconds, fps});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DurationsAndFrameRates, StrokeSpeedTable,
                         ::testing::ValuesIn(strokeCases()),
                         [](const ::testing::TestParamInfo<StrokeCase>& info) {
                             // Rounding keeps a product just under a whole number from losing a
                             // millisecond; 0.05 s at 30 fps is named 50ms_at_30fps. GoogleTest
                             // needs these names to be unique.
                             return std::to_string(int(std::lround(info.param.seconds * 1000))) +
                                    "ms_at_" + std::to_string(int(info.param.fps)) + "fps";
                         });

// Counts over the whole list of played sounds, so a later check compares a running total. The cast
// to a reference throws if the backend is of another type.
int missSounds(Engine& engine) {
    auto& output = dynamic_cast<NullAudioBackend&>(engine.system<AudioSystem>()->backend());
    return int(std::count_if(output.played().begin(), output.played().end(),
                             [](const PlayedSound& p) { return p.clip == "strokeMiss"; }));
}

TEST_F(StrokeSpeed, AStrokeThatCrossesNothingSwishesDullyAndACutDoesNot) {
    constexpr float kFps = 60;
    landAtFirstGroup(kFps);
    const SwipeLine* line = world().findComponent<SwipeLine>();
    ASSERT_NE(line, nullptr);
    const auto group = enemiesOf("Group 1");
    const glm::vec2 a = chestOnScreen(*group[0]);
    const glm::vec2 b = chestOnScreen(*group[1]);

    // High over their heads, where nothing stands.
    const glm::vec2 sky = {0, 0.4f * float(engine().screen().height)};
    input().swipe(frameCount() + 1, {a + sky, b + sky}, 6);
    step(kFps, 10);
    EXPECT_EQ(line->missedStrokes(), 1);
    EXPECT_EQ(missSounds(engine()), 1);
    EXPECT_EQ(pieces(group[0]) + pieces(group[1]), 2u);

    // Reaches a fifth of the gap beyond each chest: with chests at x 400 and 600 the stroke runs
    // from 360 to 640.
    input().swipe(frameCount() + 1, {a - (b - a) * 0.2f, b + (b - a) * 0.2f}, 6);
    step(kFps, 10);
    EXPECT_GT(pieces(group[0]) + pieces(group[1]), 2u);
    EXPECT_EQ(line->missedStrokes(), 1) << "a stroke that cut sounded a miss";
    EXPECT_EQ(missSounds(engine()), 1);

    // A tap is no stroke.
    input().tap(frameCount() + 1, a + sky);
    // The tap lands where a stroke has just counted as a miss, so an unchanged count shows that
    // the lack of motion made the difference.
    step(kFps, 5);
    EXPECT_EQ(line->missedStrokes(), 1);
}

}  // namespace
}  // namespace bw::test
