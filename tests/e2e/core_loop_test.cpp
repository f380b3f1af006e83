#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/slice/sliceable.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_group.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {
namespace {

// One level played headless from the start touch to the win: two groups of stickmen (six, then
// two), every stroke scripted from the enemies' screen positions as a player would draw it.
class CoreLoop : public GameEngineTest {
protected:
    CoreLoop() : GameEngineTest(overRealContent("slicing")) {}

    // One frame, timed on the wall clock; notes the frame that first cuts a watched enemy.
    void frame() {
        const auto begin = std::chrono::steady_clock::now();
        engine().frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        frameMs_.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        if (firstCut_ < 0 && std::any_of(watched_.begin(), watched_.end(),
                                         [](const Ref<SceneObject>& e) { return pieces(e) > 1; }))
            firstCut_ = int(frameMs_.size()) - 1;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    int frameCount() { return time().frameCount(); }
    AttackController& attack() { return *RouteWalker::instance->attackController; }
    GameState gameState() { return GameManager::instance->state(); }

    // A downward stroke through the enemy's chest, as the camera sees it now.
    void strokeThrough(const SceneObject& enemy, int strokeFrames = 6) {
        const glm::vec3 chest = enemy.transform().position() + glm::vec3(0, 1.1f, 0);
        const glm::vec3 s = Camera::main()->worldToScreenPoint(chest);
        const glm::vec2 at(s.x, s.y);
        input().swipe(frameCount() + 1, {at + glm::vec2(30, 140), at - glm::vec2(30, 140)},
                      strokeFrames);
        frames(strokeFrames + 2);
    }

    // Walks up to the group, warps in with a stroke across its first enemy, then cuts every enemy
    // that is still whole until the group is dropped. Returns each enemy's piece count at the drop.
    std::vector<size_t> clearGroup(const std::string& groupName) {
        const std::vector<Ref<SceneObject>> enemies = enemiesOf(groupName);
        for (int i = 0; i < 600 && attack().state == PlayerState::Walking; ++i) {
            if (RouteWalker::instance->enemyGroup &&
                RouteWalker::instance->enemyGroup->object().name == groupName)
                strokeThrough(*enemies.front());
            else
                frame();
        }
        std::vector<size_t> atDrop(enemies.size(), 0);
        for (int i = 0; i < 900 && attack().state != PlayerState::Slicing; ++i) frame();
        while (attack().state == PlayerState::Slicing && gameState() == GameState::GamePlay) {
            for (size_t k = 0; k < enemies.size(); ++k)
                atDrop[k] = std::max(atDrop[k], pieces(enemies[k]));
            auto whole = std::find_if(enemies.begin(), enemies.end(),
                                      [](const Ref<SceneObject>& e) { return pieces(e) == 1; });
            if (whole != enemies.end())
                strokeThrough(**whole, 4);
            else
                frame();
        }
        return atDrop;
    }

    std::vector<double> frameMs_;
    std::vector<Ref<SceneObject>> watched_;
    int firstCut_ = -1;
};

TEST_F(CoreLoop, TwoGroupsOfStickmenAreCutToPiecesOnTheWayToVictory) {
    load("coreLoop");
    frames(15);
    input().tap(frameCount() + 1, kOpenGround);
    frames(2);
    ASSERT_EQ(gameState(), GameState::GamePlay);
    frameMs_.clear();  // the figures are those of play

    // The first cut of the group of six is the heaviest frame: six bodies baked and cut at once.
    watched_ = enemiesOf("Six");
    const std::vector<size_t> sixAtDrop = clearGroup("Six");
    const std::vector<size_t> pairAtDrop = clearGroup("Pair");
    for (int i = 0; i < 600 && gameState() != GameState::Victory; ++i) frame();

    EXPECT_EQ(gameState(), GameState::Victory);
    for (size_t k = 0; k < sixAtDrop.size(); ++k) EXPECT_GE(sixAtDrop[k], 2u) << "Six " << k + 1;
    for (size_t k = 0; k < pairAtDrop.size(); ++k) EXPECT_GE(pairAtDrop[k], 2u) << "Pair " << k + 1;

    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_GE(firstCut_, 0);
    std::printf(
        "[ bench    ] %zu frames: median %.2f ms, worst %.2f ms (frame %ld); first cut of the "
        "six: %.2f ms (frame %d)\n",
        sorted.size(), sorted[sorted.size() / 2], sorted.back(),
        long(std::max_element(frameMs_.begin(), frameMs_.end()) - frameMs_.begin()),
        frameMs_[size_t(firstCut_)], firstCut_);
}

}  // namespace
}  // namespace bw::test
