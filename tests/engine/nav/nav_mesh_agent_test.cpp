/*
 * Drives single agents, and one pair, across the arena scene and checks what they report and where
 * their objects end up. A destination set on an agent stays pending until the next frame's
 * navigation update, so the tests step at least one frame before they look at a path or at
 * movement. Where a test loops over cases, it removes its agents and steps a frame before the next
 * round spawns at the same spot.
 */
#include <cmath>
#include <limits>

#include "nav_fixture.h"

namespace bw::test {
namespace {

// The arena: a 20 x 20 floor around the origin with a wall across it, x in [-5, 5], z in
// [-0.5, 0.5].
class NavMeshAgentTest : public NavTest {
protected:
    NavMeshAgentTest() { load("arena"); }

    // At rest where it should stop.
    bool arrived(const NavMeshAgent& a) const {
        // A pending path is ruled out first, as its remaining distance is infinite and says
        // nothing about the agent's place. The 0.01 allows for rounding at the stopping distance.
        return !a.pathPending() && a.hasPath() && a.velocity() == glm::vec3(0) &&
               a.remainingDistance() <= a.stoppingDistance + 0.01f;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallToItsStoppingDistanceAndStays) {
    for (float stoppingDistance : {0.0f, 1.5f}) {
        SCOPED_TRACE(stoppingDistance);
        NavMeshAgent* a = spawnAgent({0, 0, -5});
        a->stoppingDistance = stoppingDistance;
        a->baseOffset = 0.25f;
        a->speed = 5;
        a->acceleration = 20;
        const glm::vec3 goal(0, 0, 5);
        ASSERT_TRUE(a->setDestination(goal));

        float widest = 0;
        // One frame must pass before the first check below: the object was spawned at y = 0 and
        // has yet to be raised to the offset of 0.25, which is more than the 0.15 allowed.
        frames(1);
        ASSERT_TRUE(runUntil([&] {
            widest = std::max(widest, std::abs(at(*a).x));
            EXPECT_NEAR(at(*a).y, a->baseOffset, 0.15f) << "on the navmesh, raised by the offset";
            return arrived(*a);
        }));
        // The wall covers x from -5 to 5, so any way round it leads past one of these ends.
        EXPECT_GT(widest, 5.0f) << "it went round the wall's end";
        const glm::vec3 stopped = at(*a);
        EXPECT_NEAR(groundDistance(stopped, goal), stoppingDistance, 0.05f);

        // Five simulated seconds, enough for a slow creep or jitter to add up.
        frames(300);
        EXPECT_LT(glm::distance(at(*a), stopped), 1e-5f) << "no drift once stopped";
        EXPECT_EQ(a->velocity(), glm::vec3(0));
        engine_->world().remove(&a->object());
        frames(1);
    }
}

TEST_F(NavMeshAgentTest, PathIsSearchedInTheFramesNavigationUpdate) {
    NavMeshAgent* a = spawnAgent({-8, 0, -6});
    ASSERT_TRUE(a->setDestination({8, 0, -6}));
    EXPECT_TRUE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), std::numeric_limits<float>::infinity());

    frames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    // The way along z = -6 is clear of the wall, so it is a straight line from x = -8 to x = 8.
    EXPECT_NEAR(a->remainingDistance(), 16, 0.2f);

    a->resetPath();
    EXPECT_FALSE(a->hasPath());
    // Without a path the distance is 0, whereas a pending one gave infinity above.
    EXPECT_EQ(a->remainingDistance(), 0);
    EXPECT_FALSE(a->destination());
}

TEST_F(NavMeshAgentTest, TurnsTowardItsWayAtItsAngularSpeed) {
    NavMeshAgent* a = spawnAgent({8, 0, -2});  // facing +z
    a->angularSpeed = 90;
    // At 1 unit per second the 7 unit walk outlasts the three seconds simulated here, so the agent
    // is still under way at both checks.
    a->speed = 1;
    ASSERT_TRUE(a->setDestination({8, 0, -9}));
    frames(60);
    // The start faces +z, so the angle turned is the arc cosine of forward.z: one second at 90
    // degrees per second gives about 90. The clamp keeps rounding just past 1 from making acos
    // return NaN.
    const float turned =
        glm::degrees(std::acos(glm::clamp(a->transform().forward().z, -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 90, 3);
    frames(120);
    EXPECT_LT(a->transform().forward().z, -0.99f);
    EXPECT_NEAR(a->transform().up().y, 1, 1e-4f);
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesUnlessItsVelocityIsZeroed) {
    for (bool zeroVelocity : {false, true}) {
        SCOPED_TRACE(zeroVelocity);
        NavMeshAgent* a = spawnAgent({-8, 0, -6});
        ASSERT_TRUE(a->setDestination({8, 0, -6}));
        frames(60);
        // The braking distance below assumes nearly full speed at the moment of stopping.
        ASSERT_GT(glm::length(a->velocity()), a->speed * 0.9f);

        a->setStopped(true);
        if (zeroVelocity) a->setVelocity(glm::vec3(0));
        const glm::vec3 atStop = at(*a);
        frames(120);
        // Braking evenly from speed v at acceleration a takes v * v / (2 * a): a speed of 5 and an
        // acceleration of 20 would slide 0.625. A zeroed velocity leaves nothing to slide.
        const float slid = glm::distance(at(*a), atStop);
        if (zeroVelocity)
            EXPECT_LT(slid, 1e-5f);
        else
            EXPECT_NEAR(slid, a->speed * a->speed / (2 * a->acceleration), 0.15f);
        EXPECT_EQ(a->velocity(), glm::vec3(0));
        EXPECT_TRUE(a->hasPath()) << "a stopped agent keeps its path";

        a->setStopped(false);
        ASSERT_TRUE(runUntil([&] { return arrived(*a); }));
        EXPECT_LT(groundDistance(at(*a), {8, 0, -6}), 0.05f);
        engine_->world().remove(&a->object());
        frames(1);
    }
}

TEST_F(NavMeshAgentTest, ObjectMovedByTheGameTakesTheAgentAlong) {
    NavMeshAgent* a = spawnAgent({-8, 0, -6});
    const glm::vec3 goal(8, 0, -6);
    ASSERT_TRUE(a->setDestination(goal));
    frames(30);

    a->transform().setPosition({-8, 0, 6});  // across the wall
    frames(1);
    EXPECT_TRUE(a->isOnNavMesh());
    // The tolerance leaves room for the step the agent may already have walked in this frame.
    EXPECT_LT(groundDistance(at(*a), {-8, 0, 6}), 0.2f);
    // The goal is not set again: the agent finds its way to it from the new place.
    ASSERT_TRUE(runUntil([&] { return arrived(*a); }));
    EXPECT_LT(groundDistance(at(*a), goal), 0.05f);

    a->transform().setPosition({50, 0, 50});  // off every floor
    frames(1);
    EXPECT_FALSE(a->isOnNavMesh());
    // With no floor near, the object stays exactly where the game put it instead of being pulled
    // back.
    EXPECT_EQ(at(*a), glm::vec3(50, 0, 50));
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentOnTheNearestNavMeshPoint) {
    NavMeshAgent* a = spawnAgent({-8, 0, -6});
    a->baseOffset = 0.5f;
    EXPECT_TRUE(a->warp({6, 0.3f, 6}));
    // The height asked for is dropped: the agent lands on the floor at y = 0 and is raised by its
    // offset of 0.5.
    EXPECT_LT(glm::distance(at(*a), {6, 0.5f, 6}), 0.15f);
    EXPECT_FALSE(a->warp({50, 0, 50}));
    EXPECT_FALSE(a->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, RemovingTheAgentLeavesTheObjectWhereItStands) {
    NavMeshAgent* a = spawnAgent({-8, 0, -6});
    SceneObject& object = a->object();
    ASSERT_TRUE(a->setDestination({8, 0, -6}));
    frames(40);
    // This removes the component, not its object, so the reference above stays usable.
    engine_->world().remove(a);
    frames(1);
    const glm::vec3 left = object.transform().position();
    frames(60);
    EXPECT_EQ(object.transform().position(), left);
    // The object had walked over a unit from x = -8, so it was really moving when the agent went.
    EXPECT_GT(left.x, -7.0f);
}

TEST_F(NavMeshAgentTest, DisabledAgentsLeaveTheNavMeshAndComeBackWhereTheObjectIs) {
    NavMeshAgent* a = spawnAgent({-8, 0, -6});
    ASSERT_TRUE(a->setDestination({8, 0, -6}));
    frames(20);
    a->setEnabled(false);
    // No frame is stepped in between, so leaving the navmesh takes effect at once, as does coming
    // back below.
    EXPECT_FALSE(a->isOnNavMesh());
    a->transform().setPosition({-8, 0, 6});
    frames(30);
    EXPECT_EQ(at(*a), glm::vec3(-8, 0, 6));

    a->setEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath()) << "the destination is set again after enabling";
    frames(30);
    EXPECT_LT(groundDistance(at(*a), {-8, 0, 6}), 1e-3f);
}

TEST_F(NavMeshAgentTest, AgentsThatAvoidOthersStandApart) {
    for (bool avoid : {true, false}) {
        SCOPED_TRACE(avoid);
        NavMeshAgent* a = spawnAgent({4, 0, -6});
        NavMeshAgent* b = spawnAgent({4.2f, 0, -6});
        a->avoidOthers = b->avoidOthers = avoid;
        frames(60);
        // Neither agent has a destination, so only avoidance can change the 0.2 between them. It
        // has to push them apart to the sum of their radii, less 0.02 of tolerance.
        const float apart = groundDistance(at(*a), at(*b));
        if (avoid)
            EXPECT_GT(apart, a->radius + b->radius - 0.02f);
        else
            EXPECT_NEAR(apart, 0.2f, 1e-3f);
        engine_->world().remove(&a->object());
        engine_->world().remove(&b->object());
        frames(1);
    }
}

}  // namespace
}  // namespace bw::test
