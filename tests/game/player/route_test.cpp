/*
 * Plays small route scenes through the real engine and checks how RouteWalker picks groups, walks,
 * stops and moves on. Most tests begin with play(), which loads a scene and gives the start tap;
 * those that must place or remove something before the walk begins load the scene and tap
 * themselves. Waiting goes through secondsUntil(), which returns -1 on timeout, hence the checks
 * against 0. The RouteLink tests at the end count link jumps through a callback on the agent's
 * link mover.
 */
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/platform/base/log.h"
#include "engine/slice/sliceable.h"
#include "game/player/agent_link_mover.h"
#include "game/player/player_anim.h"
#include "game/ui/progress_bar.h"
#include "route_fixture.h"

namespace bw::test {
namespace {

using Route = RouteTest;

TEST_F(Route, VisitsGroupsByIndexWhateverTheSceneOrder) {
    play("route_order");
    EnemyGroup& zero = group("Group Zero");
    EnemyGroup& one = group("Group One");
    EnemyGroup& two = group("Group Two");

    EXPECT_EQ(route().currentGroup(), &zero);
    EXPECT_EQ(route().targetEnemy->object().parentObject(), &zero.object());
    route().advanceRoute(&zero);
    EXPECT_EQ(route().currentGroup(), &one);
    route().advanceRoute(&one);
    EXPECT_EQ(route().currentGroup(), &two);
    route().advanceRoute(&two);

    // Advancing past the last group wins the level but leaves that group in the list: of three
    // groups two are removed and one stays.
    EXPECT_EQ(GameManager::instance->state(), GameState::Victory);
    ASSERT_EQ(route().groupsLeft.size(), 1u);
    EXPECT_EQ(route().groupsLeft.front().get(), &two);
}

TEST_F(Route, AGroupAlreadyPassedChangesNothing) {
    play("route_order");
    EnemyGroup& zero = group("Group Zero");
    route().advanceRoute(&zero);
    route().advanceRoute(&group("Group One"));

    // Group Zero is no longer the current one, so finishing it again, even twice, must not drop
    // Group Two or trigger the win.
    route().advanceRoute(&zero);
    route().advanceRoute(&zero);

    EXPECT_EQ(route().currentGroup(), &group("Group Two"));
    EXPECT_EQ(route().groupsLeft.size(), 1u);
    EXPECT_EQ(GameManager::instance->state(), GameState::GamePlay);
}

// One start distance to the enemy, and whether the ninja has to move from there.
struct StopCase {
    float distance;
    bool walks;
};

class RouteStop : public RouteTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RouteStop, StopsWithinEightUnitsOfTheTarget) {
    load("route_single");
    frames(15);
    // Level with the ninja as the agent stands, so the distance is exactly the one asked for.
    const glm::vec3 start = ninjaPosition();
    // The enemy is placed before the tap, because the walk starts with it.
    object("Enemy").transform().setPosition(start + glm::vec3(0, 0, GetParam().distance));
    input().tap(time().frameCount() + 1, kOpenGround);
    frames(60);

    const float moved = glm::distance(ninjaPosition(), start);
    // From 8.01 units about 0.01 is enough to get in range, so the threshold for having moved is
    // only 0.001.
    if (GetParam().walks) {
        EXPECT_GT(moved, 0.001f);
    } else {
        EXPECT_LT(moved, 1e-4f);
        EXPECT_TRUE(agent().isStopped());
    }
    EXPECT_LE(distanceToTarget(), RouteWalker::kStopDistance);
}

// The limit itself counts as in range: at 8 the ninja stands, at 8.01 it walks.
INSTANTIATE_TEST_SUITE_P(Distances, RouteStop,
                         ::testing::Values(StopCase{8.0f, false}, StopCase{8.01f, true}));

TEST_F(Route, WalksUpToTheTargetAndStaysStopped) {
    play("route_single");
    ASSERT_GE(secondsUntil([&] { return agent().isStopped(); }), 0);
    const float arrived = distanceToTarget();
    EXPECT_LE(arrived, RouteWalker::kStopDistance);
    // The ninja must stop soon after coming into range, between 7.5 and 8 units, not run on
    // towards the enemy.
    EXPECT_GT(arrived, RouteWalker::kStopDistance - 0.5f);

    const glm::vec3 stoppedAt = ninjaPosition();
    // Standing in range must not set the agent off again.
    realSeconds(2);
    EXPECT_LT(glm::distance(ninjaPosition(), stoppedAt), 1e-3f);
}

TEST_F(Route, PassesANonStopGroupByItsHorizontalDistance) {
    play("route_non_stop");
    EnemyGroup& passed = group("Passed");
    EnemyGroup& last = group("Last");
    const glm::vec3 flyer = object("Flyer").transform().position();

    float horizontalAtSwitch = -1;
    float distanceAtSwitch = -1;
    bool stoppedAtPassed = false;
    // The loop ends when the route lets the group go, or after 600 frames, 10 s at 60 frames per
    // second, so a stuck ninja fails the checks below instead of hanging the test.
    for (int i = 0; i < 600 && route().currentGroup() == &passed; ++i) {
        // The position is taken before the frame runs, since the route switches during the frame
        // and the ninja may move on in it.
        const glm::vec3 before = ninjaPosition();
        frames();
        // Collected over all frames, so even a stop of a single frame is caught.
        stoppedAtPassed |= agent().isStopped();
        if (route().currentGroup() != &passed) {
            horizontalAtSwitch =
                glm::distance(glm::vec2(before.x, before.z), glm::vec2(flyer.x, flyer.z));
            distanceAtSwitch = glm::distance(before, flyer);
        }
    }

    EXPECT_EQ(route().currentGroup(), &last);
    EXPECT_FALSE(stoppedAtPassed);
    // Where the ninja stood when the route let the group go: just inside 8 horizontally, while
    // the flyer's height keeps the straight distance above 8.
    EXPECT_LT(horizontalAtSwitch, RouteWalker::kStopDistance);
    EXPECT_GT(horizontalAtSwitch, RouteWalker::kStopDistance - 0.3f);
    EXPECT_GT(distanceAtSwitch, RouteWalker::kStopDistance);

    // A late cut in the passed group must not finish the group after it.
    route().advanceRoute(&passed);
    EXPECT_EQ(route().currentGroup(), &last);
    EXPECT_EQ(GameManager::instance->state(), GameState::GamePlay);
}

TEST_F(Route, RunsFasterOnAFlashFloorUntilItStepsOff) {
    play("route_flash");
    const float walking = route().originalSpeed;
    // Past z = 10 the ninja is on the flash floor; past z = 21, further down, it has left it.
    ASSERT_GE(secondsUntil([&] { return ninjaPosition().z > 10; }, 5), 0);
    EXPECT_EQ(agent().speed, 20);
    EXPECT_EQ(agent().acceleration, 13);
    EXPECT_FLOAT_EQ(route().playerAnim->pulse->speed, 1.45f);

    ASSERT_GE(secondsUntil([&] { return ninjaPosition().z > 21; }, 5), 0);
    // The speed returns to exactly the value read before the floor, without a rest of the boost.
    EXPECT_EQ(agent().speed, walking);
    EXPECT_EQ(route().playerAnim->pulse->speed, 1);
}

// Real-time countdowns stand still while the game is frozen instead of dividing by zero.
TEST_F(Route, RealTimeCountdownStandsStillAtTimeScaleZero) {
    play("route_single");
    // Six frames are 0.1 s of real time. At scale 0.1 the cooldown still loses all of it, 0.5 to
    // 0.4; at scale 0 it keeps its 0.5.
    for (float scale : {0.1f, 0.0f}) {
        route().startPushCooldown(0.5f);
        attack().setTimeScale(scale);
        frames(6);
        EXPECT_NEAR(route().pushCooldownLeft(), scale > 0 ? 0.4f : 0.5f, 1e-4f) << scale;
    }
}

TEST_F(Route, ProgressStaysANumberWhenTheGroupStartsAtTheNinja) {
    load("route_single");
    frames(15);
    // With the enemy on the ninja the initial distance is 0, and a progress computed as a share of
    // it would divide by zero.
    object("Enemy").transform().setPosition(ninjaPosition());
    input().tap(time().frameCount() + 1, kOpenGround);
    frames(10);
    ASSERT_EQ(route().initialDistanceToGroup, 0);
    EXPECT_TRUE(std::isfinite(ProgressBar::instance->fillImage->fillAmount));
}

// A group with nothing to walk to is searched again every frame; its report is written once.
TEST_F(Route, AGroupWithNothingToWalkToIsReportedOnce) {
    load("route_single");
    frames(15);
    for (Sliceable* part : group("Group").object().getComponentsInChildren<Sliceable>(true))
        world().remove(part);
    frames(1);
    // Cleared just before the tap, so only lines written from the start of play are counted.
    Log::clear();
    input().tap(time().frameCount() + 1, kOpenGround);
    realSeconds(1);
    ASSERT_EQ(GameManager::instance->state(), GameState::GamePlay);
    // The lines are counted, not merely looked for, because a report repeated every frame is what
    // must not happen.
    const auto reports =
        std::count_if(Log::lines().begin(), Log::lines().end(), [](const LogLine& l) {
            return l.text.find("\"Group\" has no enemy to walk to") != std::string::npos;
        });
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(Log::contains("the ninja stands until it is finished another way"));
}

// The group's enemies gone while the ninja walks: the search goes on every frame, its line once.
TEST_F(Route, AGroupWhoseEnemiesAreGoneSaysSoOnce) {
    play("route_single");
    // The walk is under way before the enemies go, unlike the test above, where the group is empty
    // from the start.
    frames(10);
    Log::clear();
    for (Sliceable* part : group("Group").object().getComponentsInChildren<Sliceable>(true))
        world().remove(part);
    realSeconds(1);
    const auto lines =
        std::count_if(Log::lines().begin(), Log::lines().end(), [](const LogLine& l) {
            return l.text.find("Could not find a closest enemy") != std::string::npos;
        });
    EXPECT_EQ(lines, 1);
}

// Starts on a scene with a gap in the floor and counts each link the mover begins, for as long as
// the test runs.
class RouteLink : public RouteTest {
protected:
    void SetUp() override {
        play("route_link");
        mover = route().agentLinkMover.get();
        ASSERT_NE(mover, nullptr);
        mover->onLinkStart.add([this] { ++linkStarts; });
    }
    AgentLinkMover* mover = nullptr;
    int linkStarts = 0;
};

TEST_F(RouteLink, JumpsTheGapWhileWalking) {
    ASSERT_GE(secondsUntil([&] { return ninjaPosition().z > 26; }, 15), 0);
    EXPECT_EQ(linkStarts, 1);
    // The last animation asked for is the landing, so the jump was finished and not only begun.
    EXPECT_EQ(route().playerAnim->requestedState, "landed");
}

TEST_F(RouteLink, NeverStartsALinkWhileWarpingOrSlicing) {
    // Five seconds in each busy state give the ninja time to reach the gap, yet it has to stay on
    // the near side, below z = 20.
    for (PlayerState busy : {PlayerState::Warping, PlayerState::Slicing}) {
        attack().state = busy;
        realSeconds(5);
        EXPECT_EQ(linkStarts, 0) << enumName(busy);
        EXPECT_LT(ninjaPosition().z, 20) << enumName(busy);
    }
    // Back in the walking state the same ninja takes the link, which shows that only the state
    // held it back. The counter is not reset, so 1 covers the whole test.
    attack().state = PlayerState::Walking;
    ASSERT_GE(secondsUntil([&] { return ninjaPosition().z > 26; }, 15), 0);
    EXPECT_EQ(linkStarts, 1);
}

}  // namespace
}  // namespace bw::test
