#include "nav_fixture.h"

namespace bw::test {
namespace {

// Two floors with a 2 unit gap at x = 0 and a one-way jump link from the near floor (x < 0) to
// the far one; the runner waits at links for the game.
class OffMeshLinkTest : public NavTest {
protected:
    OffMeshLinkTest() {
        load("gap");
        runner = engine_->world().findObject("Runner")->getComponent<NavMeshAgent>();
    }

    bool arrivedAt(const glm::vec3& goal) const {
        return !runner->pathPending() && !runner->isOnOffMeshLink() &&
               groundDistance(at(*runner), goal) < 0.05f;
    }

    NavMeshAgent* runner = nullptr;
    const glm::vec3 goal{6, 0, 0};
};

TEST_F(OffMeshLinkTest, ManualLinkWaitsUntilTheGameCompletesIt) {
    ASSERT_TRUE(runner->isOnNavMesh());
    ASSERT_TRUE(runner->setDestination(goal));
    ASSERT_TRUE(runUntil([&] { return runner->isOnOffMeshLink(); }));

    const OffMeshLinkData link = runner->currentOffMeshLinkData();
    ASSERT_TRUE(link.valid);
    EXPECT_GT(link.start.x, -2.0f);
    EXPECT_LT(link.start.x, -1.0f);
    EXPECT_GT(link.end.x, 1.0f);
    EXPECT_LT(link.end.x, 2.0f);
    EXPECT_LT(groundDistance(at(*runner), link.start), runner->radius + 0.01f);

    const glm::vec3 waiting = at(*runner);
    for (int i = 0; i < 120; ++i) {
        EXPECT_TRUE(runner->setDestination(goal));  // the route keeps asking while the ninja jumps
        frames(1);
    }
    EXPECT_TRUE(runner->isOnOffMeshLink());
    EXPECT_EQ(at(*runner), waiting);

    // The game carries the object through the air; the agent leaves it be.
    runner->transform().setPosition({0, 1, 0});
    frames(5);
    EXPECT_EQ(at(*runner), glm::vec3(0, 1, 0));

    runner->transform().setPosition(link.end);
    runner->completeOffMeshLink();
    EXPECT_FALSE(runner->isOnOffMeshLink());
    EXPECT_FALSE(runner->currentOffMeshLinkData().valid);
    EXPECT_LT(glm::distance(at(*runner), link.end), 0.05f);
    ASSERT_TRUE(runUntil([&] { return arrivedAt(goal); }));
}

TEST_F(OffMeshLinkTest, AutomaticTraversalCrossesByItself) {
    runner->autoTraverseOffMeshLink = true;
    ASSERT_TRUE(runner->setDestination(goal));
    bool crossedOnLink = false;
    ASSERT_TRUE(runUntil([&] {
        if (runner->isOnOffMeshLink() && std::abs(at(*runner).x) < 1) crossedOnLink = true;
        return arrivedAt(goal);
    }));
    EXPECT_TRUE(crossedOnLink);
}

TEST_F(OffMeshLinkTest, OneWayLinkIsNotTakenBackwards) {
    ASSERT_TRUE(runner->warp(goal));
    ASSERT_TRUE(runner->setDestination({-6, 0, 0}));
    frames(600);
    EXPECT_FALSE(runner->isOnOffMeshLink());
    EXPECT_GT(at(*runner).x, 1.0f) << "it waits at the far floor's edge, as close as it gets";
}

}  // namespace
}  // namespace bw::test
