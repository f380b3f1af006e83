#include <glm/geometric.hpp>

#include "engine/scene/camera.h"
#include "engine/slice/sliceable.h"
#include "route_fixture.h"

namespace bw::test {
namespace {

// A stroke across the group's front enemy while walking, through the real swipe line and slice
// resolver.
class StrokeWarp : public RouteTest {
protected:
    void strokeAcross(SceneObject& enemy) {
        const glm::vec3 centre = enemy.transform().position() + glm::vec3(0, 1, 0);
        const glm::vec3 screen = Camera::main()->worldToScreenPoint(centre);
        const glm::vec2 at(screen.x, screen.y);
        input().swipe(time().frameCount() + 1, {at - glm::vec2(160, 40), at + glm::vec2(160, 40)},
                      8);
    }
    size_t piecesUnder(const std::string& groupName) {
        return group(groupName).object().getComponentsInChildren<Sliceable>().size();
    }
};

TEST_F(StrokeWarp, BeyondTwentyUnitsWarpsAndCutsOnArrival) {
    play("route_warp");
    // Long enough for the walking view to take over from the menu view.
    realSeconds(1);
    ASSERT_GT(distanceToTarget(), 20);
    const size_t before = piecesUnder("First");

    strokeAcross(object("Front"));
    ASSERT_GE(secondsUntil([&] { return attack().state == PlayerState::WindUp; }, 1), 0);
    // Nothing is cut before the ninja lands.
    ASSERT_GE(secondsUntil([&] { return attack().state == PlayerState::Warping; }, 2), 0);
    EXPECT_EQ(piecesUnder("First"), before);
    ASSERT_GE(secondsUntil([&] { return attack().state == PlayerState::Slicing; }, 2), 0);
    realSeconds(0.2f);
    EXPECT_GT(piecesUnder("First"), before);
}

TEST_F(StrokeWarp, WithinTwentyUnitsQuickWarps) {
    play("route_warp");
    ASSERT_GE(secondsUntil([&] { return distanceToTarget() < 15; }, 5), 0);

    strokeAcross(object("Front"));
    ASSERT_GE(secondsUntil([&] { return attack().isQuickWarping; }, 1), 0);
    EXPECT_NE(attack().state, PlayerState::WindUp);
    ASSERT_TRUE(attack().warpTarget());
    EXPECT_EQ(attack().warpTarget()->parentObject(), &group("First").object());
    const float thrown = secondsUntil([&] { return attack().state == PlayerState::Slicing; }, 1);
    EXPECT_NEAR(thrown, 0.1f, 1.5f * kFrame);
}

}  // namespace
}  // namespace bw::test
