#include "game/enemies/projectile_edge_markers.h"

#include "engine/scene/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "game/enemies/projectile.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {
namespace {

// A camera at the origin looking along +z, and one rock in flight.
class EdgeMarkers : public GameEngineTest {
protected:
    EdgeMarkers() : GameEngineTest(EngineOptions{}) {
        World::BuildScope build(world());
        SceneObject* eye = world().createObject("Main Camera");
        eye->tag = "MainCamera";
        eye->addComponent<Camera>();
        rock_ = world().createObject("Rock")->addComponent<Projectile>();
        rock_->active = true;
        markers_ = world().createObject("Markers")->addComponent<ProjectileEdgeMarkers>();
    }
    // Where the one marker shown sits, in canvas units.
    glm::vec2 markerAt() {
        for (UiRect* rect : world().findComponents<UiRect>())
            if (rect->object().name == "Edge Marker") return rect->anchoredPosition;
        return glm::vec2(-1);
    }
    Projectile* rock_ = nullptr;
    ProjectileEdgeMarkers* markers_ = nullptr;
};

TEST_F(EdgeMarkers, AMarkerOnTheSideAProjectileOffScreenComesFromAndNoneOnceItIsSeen) {
    rock_->transform().setPosition({0, 0, 10});
    frames(1);
    EXPECT_EQ(markers_->shown(), 0) << "in view";

    rock_->transform().setPosition({40, 0, 10});
    frames(1);
    ASSERT_EQ(markers_->shown(), 1);
    const glm::vec2 right = markerAt();
    EXPECT_NEAR(right.x, 1080 - markers_->edgeInset, 1) << "at the right edge";
    EXPECT_NEAR(right.y, 960, 1);

    // Behind the camera and to its left: the marker goes to the left edge.
    rock_->transform().setPosition({-20, 0, -5});
    frames(1);
    ASSERT_EQ(markers_->shown(), 1);
    EXPECT_NEAR(markerAt().x, markers_->edgeInset, 1);

    rock_->hasBeenSliced = true;
    frames(1);
    EXPECT_EQ(markers_->shown(), 0) << "a cut projectile needs no marker";
}

}  // namespace
}  // namespace bw::test
