/*
 * Plays a whole level up to its end and checks whether the ninja is carried off on the hoverboard.
 * Each test calls play(), which loads the level, picks its cutscenes and gives the start touch,
 * then usually sets the game state through endLevel() and lets frames or seconds pass. A win with
 * a start cutscene and no end cutscene leads to the escape; other pairs of cutscenes, a defeat or
 * a removed board must leave the ninja with its NavMeshAgent. That component tells the two
 * outcomes apart, along with the ninja's parent and the board's position.
 */
#include "game/player/win_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/timeline/playable_director.h"
#include "game/core/game_manager.h"
#include "game/cutscenes/cutscene_manager.h"
#include "game/player/route_walker.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {
namespace {

// The real level base over tests/fixtures/ui2: one group ahead, a start and an end cutscene
// (either can be left out before the first frame) and the hoverboard behind the ninja.
class WinSequenceTest : public GameEngineTest {
protected:
    WinSequenceTest() : GameEngineTest(overRealContent("ui2")) {}

    // Loaded with the chosen cutscenes, past the start delay, and the start touch given.
    void play(bool startCutscene, bool endCutscene) {
        load("hoverEscape");
        board_ = world().findPath("Hoverboard");
        boss_ = world().findPath("Start Cutscene/Boss");
        bubble_ = world().findPath("Start Cutscene/Boss/Bubble");
        startDirector_ = world().findPath("Start Cutscene")->getComponent<PlayableDirector>();
        if (!startCutscene) CutsceneManager::instance->levelStart = nullptr;
        if (!endCutscene) CutsceneManager::instance->levelEnd = nullptr;
        frames(15);
        // The tap is set for the coming frame, so the two frames after it are needed for the touch
        // to be read and the state to change.
        input().tap(time().frameCount() + 1, kOpenGround);
        frames(2);
        // A fatal assertion here ends play() alone, not the test that called it, so the lines
        // after the call still run.
        ASSERT_EQ(GameManager::instance->state(), GameState::GamePlay);
        frames(30);  // walking toward the group
    }

    SceneObject& ninja() { return RouteWalker::instance->object(); }
    SceneObject& board() { return *board_; }
    SceneObject& boss() { return *boss_; }
    void endLevel(GameState state) { GameManager::instance->updateGameState(state); }

    // Filled by play(), so board() and boss() can be used only after it.
    Ref<SceneObject> board_;
    Ref<SceneObject> boss_;
    Ref<SceneObject> bubble_;
    Ref<PlayableDirector> startDirector_;
};

TEST_F(WinSequenceTest, StartCutsceneWithoutEndOneEscapesOnTheBoardAfterTheWin) {
    play(true, false);
    ASSERT_TRUE(board().activeInHierarchy());

    endLevel(GameState::Victory);
    frames(1);
    EXPECT_EQ(ninja().getComponent<NavMeshAgent>(), nullptr);

    // Boarding shows as a change of parent. The loop gives it up to 60 frames and stops at the
    // first one that has it, so the start of the flight is measured from the moment of boarding.
    const auto boarded = [&] { return ninja().transform().parent() == &board().transform(); };
    for (int i = 0; i < 60 && !boarded(); ++i) frames();
    ASSERT_TRUE(boarded());
    const glm::vec3 from = board().transform().position();
    const glm::vec3 heading = board().transform().forward();
    EXPECT_LT(glm::distance(ninja().transform().position(), from), 1e-3f);
    EXPECT_NEAR(glm::dot(ninja().transform().forward(), heading), 1, 1e-3f);

    // Out along the heading and up, then turned about and back part of the way, higher still.
    float farthest = 0;
    // The dot product counts only the way made along the heading, so the climb does not add to it.
    for (int i = 0; i < 180; ++i) {
        frames();
        farthest = std::max(farthest, glm::dot(board().transform().position() - from, heading));
    }
    EXPECT_NEAR(farthest, 100, 0.5f);
    // With a farthest point of 100 and an end at 20, the board has come back 80 along its heading,
    // and it ends 40 above the start.
    const glm::vec3 end = from + 20.0f * heading + glm::vec3(0, 40, 0);
    EXPECT_LT(glm::distance(board().transform().position(), end), 0.01f);
    EXPECT_NEAR(glm::dot(board().transform().forward(), heading), -1, 1e-3f);
    EXPECT_LT(glm::distance(ninja().transform().position(), end), 0.01f);
}

TEST_F(WinSequenceTest, TheStartCutsceneBossFliesOffAheadOfTheBoard) {
    play(true, false);
    endLevel(GameState::Victory);
    realSeconds(0.5f);

    EXPECT_FALSE(startDirector_->enabled());
    ASSERT_TRUE(boss().activeSelf());
    EXPECT_EQ(boss().transform().parent(), board().transform().child(0));
    EXPECT_FALSE(bubble_->activeSelf());

    // Half a second has passed already, which makes 9 s in all. The wait and the flight take 7.5 s
    // of that, leaving 1.5 s for the lead. The position is read relative to the parent, so the
    // board's own flight does not enter into it.
    realSeconds(8.5f);  // after the lead and the 2.5 s wait, 5 s more to the far end
    const glm::vec3 local = boss().transform().localPosition();
    EXPECT_LT(glm::distance(local, glm::vec3(0, 0, 1000)), 0.05f);
}

TEST_F(WinSequenceTest, InTheBossMainLoopLevelTheBossStaysInItsCutscene) {
    play(true, false);
    // Marked before the win is given, so that the sequence finds the mark when it starts. The
    // ninja still boards; only the boss's part is left out.
    GameManager::instance->markLevelBoss();
    endLevel(GameState::Victory);
    realSeconds(0.5f);

    EXPECT_EQ(ninja().transform().parent(), &board().transform());
    EXPECT_FALSE(boss().activeSelf());
    EXPECT_EQ(boss().transform().parent()->object().name, "Start Cutscene");
}

// Three of the four pairs of cutscenes. The fourth, a start without an end, is the one that
// escapes and has its own tests above.
struct NoEscapeCase {
    std::string name;
    bool startCutscene;
    bool endCutscene;
};

class WinSequenceNoEscapeTest : public WinSequenceTest,
                                public ::testing::WithParamInterface<NoEscapeCase> {};

TEST_P(WinSequenceNoEscapeTest, TheBoardIsPutAwayAndTheWinLeavesTheNinjaAlone) {
    play(GetParam().startCutscene, GetParam().endCutscene);
    EXPECT_FALSE(board().activeSelf());
    EXPECT_FALSE(WinSequence::instance->isActive);
    const glm::vec3 boardAt = board().transform().position();

    endLevel(GameState::Victory);
    realSeconds(2);
    EXPECT_NE(ninja().getComponent<NavMeshAgent>(), nullptr);
    EXPECT_NE(ninja().transform().parent(), &board().transform());
    EXPECT_EQ(board().transform().position(), boardAt);
    EXPECT_FALSE(boss().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cutscenes, WinSequenceNoEscapeTest,
                         ::testing::Values(NoEscapeCase{"Both", true, true},
                                           NoEscapeCase{"Neither", false, false},
                                           NoEscapeCase{"EndOnly", false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WinSequenceTest, ADefeatLeavesTheBoardWhereItIs) {
    play(true, false);
    // Same cutscenes as in the escape, so the board is out and the end state is the only thing
    // that differs.
    const glm::vec3 boardAt = board().transform().position();

    endLevel(GameState::Lose);
    realSeconds(2);
    EXPECT_NE(ninja().getComponent<NavMeshAgent>(), nullptr);
    EXPECT_NE(ninja().transform().parent(), &board().transform());
    EXPECT_EQ(board().transform().position(), boardAt);
}

TEST_F(WinSequenceTest, ARemovedBoardNoLongerHearsTheWin) {
    play(true, false);
    world().remove(&board());
    frames(1);
    EXPECT_FALSE(WinSequence::instance);

    endLevel(GameState::Victory);
    frames(2);
    // One frame is enough for a heard win to take the agent away, as the first test shows, so an
    // agent still there after two means nobody listened.
    EXPECT_NE(ninja().getComponent<NavMeshAgent>(), nullptr);
}

}  // namespace
}  // namespace bw::test
