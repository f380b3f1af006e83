/*
 * Tests a canvas that stands in the world, here a health bar above an enemy, from projection to
 * drawing and hit testing. The fixture sets up a tilted camera and the bar; a test changes the
 * scene, runs frames() and then reads the draw list or casts at screen points. Expected pixels
 * mostly come from the camera's worldToScreenPoint, so the round trip test is the ground the
 * others stand on.
 */
#include <gmock/gmock.h>

#include "engine/scene/camera.h"
#include "ui_fixture.h"

namespace bw::test {
namespace {

class WorldCanvas : public UiTest {
protected:
    WorldCanvas() {
        SceneObject* eye = world().createObject("Main Camera");
        // The UI finds its camera by this tag: when a test takes it away, nothing is drawn.
        eye->tag = "MainCamera";
        camera_ = eye->addComponent<Camera>();
        eye->transform().setPosition({0, 6, -10});
        eye->transform().setEulerAngles({20, 0, 0});

        SceneObject* enemy = world().createObject("Enemy");
        enemy->transform().setPosition({2, 0, 8});
        // The enemy is turned well away from the camera, so its child bar faces the viewer only if
        // faceCamera works.
        enemy->transform().setEulerAngles({0, 130, 0});
        SceneObject* bar = world().createObject("Health", &enemy->transform());
        bar->transform().setLocalPosition({0, 2.5f, 0});
        // At this scale the 200 x 30 canvas measures 2 x 0.3 world units.
        bar->transform().setLocalScale(glm::vec3(0.01f));
        canvas_ = bar->addComponent<Canvas>();
        canvas_->mode = CanvasMode::WorldSpace;
        canvas_->worldSize = {200, 30};
        canvas_->faceCamera = true;
        fill_ = image(*bar, "Fill", {0, 0.5f}, {0, 0}, {200, 30});
        fill_->fillMethod = FillMethod::Horizontal;
        // Canvas coordinates have their origin in the middle, so the filled half runs from x -100
        // to 0.
        fill_->fillAmount = 0.5f;
    }
    Camera* camera_ = nullptr;
    Canvas* canvas_ = nullptr;
    Image* fill_ = nullptr;
};

TEST_F(WorldCanvas, WorldToScreenAndBackRoundTrips) {
    for (glm::vec3 p : {glm::vec3(2, 2.5f, 8), glm::vec3(-3, 0, 1), glm::vec3(0.5f, 7, 40)}) {
        const glm::vec3 screen = camera_->worldToScreenPoint(p);
        const glm::vec3 back = camera_->screenToWorldPoint(screen);
        EXPECT_NEAR(glm::length(back - p), 0, 1e-3f) << p.x << "," << p.y << "," << p.z;
        const Ray ray = camera_->screenPointToRay(glm::vec2(screen));
        const glm::vec3 toPoint = p - ray.origin;
        // The cross product of two parallel directions is zero, so this checks that the ray passes
        // through the point.
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(toPoint))), 0, 1e-4f);
    }
    const glm::vec3 centre = camera_->worldToScreenPoint(camera_->transform().position() +
                                                         camera_->transform().forward() * 5.0f);
    EXPECT_NEAR(centre.x, 540, 1e-2f);
    EXPECT_NEAR(centre.y, 960, 1e-2f);
    // The z of a screen point is the distance in front of the camera in world units, which
    // screenToWorldPoint needs to find the way back.
    EXPECT_NEAR(centre.z, 5, 1e-4f);
}

TEST_F(WorldCanvas, HealthBarFacesTheCameraAndIsHitWhereItIsDrawn) {
    frames();
    const glm::quat facing = canvas_->transform().rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The bar takes
    // on the camera's rotation instead of turning towards its position.
    EXPECT_NEAR(std::abs(glm::dot(facing, camera_->transform().rotation())), 1, 1e-5f);

    // The bar's middle sits on the canvas centre; its filled half lies left of it on screen.
    const glm::vec3 middle = camera_->worldToScreenPoint(glm::vec3(2, 2.5f, 8));
    // x -90 lies 10 canvas units inside the left end, clear of the edge.
    const glm::vec3 leftEnd =
        camera_->worldToScreenPoint(canvas_->transform().transformPoint({-90, 0, 0}));
    EXPECT_LT(leftEnd.x, middle.x);
    ASSERT_EQ(ui().raycastAll(glm::vec2(leftEnd)).size(), 1u);
    EXPECT_EQ(ui().raycastAll(glm::vec2(leftEnd)).front().graphic, fill_);
    EXPECT_TRUE(ui().raycastAll(glm::vec2(middle) + glm::vec2(0, 200)).empty());

    const UiDrawList& list = ui().drawList();
    ASSERT_FALSE(list.empty());
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : list.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(minX,
                camera_->worldToScreenPoint(canvas_->transform().transformPoint({-100, 0, 0})).x,
                0.05f);
    EXPECT_NEAR(maxX, middle.x, 0.05f) << "half filled";
}

TEST_F(WorldCanvas, BehindTheCameraOrWithoutOneNothingIsDrawnOrHit) {
    // The camera stands at z -10 and looks towards larger z, so -30 is behind it.
    canvas_->object().parentObject()->transform().setPosition({0, 0, -30});
    frames();
    EXPECT_TRUE(ui().drawList().empty());

    // The enemy returns to where it was visible, so the missing tag alone must account for the
    // empty list.
    canvas_->object().parentObject()->transform().setPosition({2, 0, 8});
    camera_->object().tag = "Untagged";
    frames();
    EXPECT_TRUE(ui().drawList().empty());
    EXPECT_TRUE(ui().raycastAll({540, 960}).empty());
}

TEST_F(WorldCanvas, BarKeptOnScreenIsDrawnInsideTheMarginWithoutMovingItsObject) {
    canvas_->keepOnScreen = true;
    canvas_->screenMargin = 10;
    // At half fill the vertices would stop at the bar's middle and not show where its right end
    // is.
    fill_->fillAmount = 1;
    // Far to the right and at the edge of the view: half of the bar would be off the screen.
    SceneObject& enemy = *canvas_->object().parentObject();
    // From the camera at z -10 to the enemy at z 8 is 18, close to the bar's real depth, so the
    // bar's middle lands near the right edge.
    const float edgeX = camera_->screenToWorldPoint({1080, 960, 18}).x;
    enemy.transform().setPosition({edgeX, 0, 8});
    const glm::vec3 home = canvas_->transform().position();
    frames();
    // Only the drawing is shifted. Were the object moved instead, the shift would feed into the
    // next frame's placement.
    EXPECT_EQ(canvas_->transform().position(), home);
    const UiDrawList& list = ui().drawList();
    ASSERT_FALSE(list.empty());
    float maxX = -1e9f;
    for (const UiVertex& v : list.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 1080 - 10, 0.5f) << "the bar's right end rests on the margin";

    canvas_->keepOnScreen = false;
    frames();
    maxX = -1e9f;
    for (const UiVertex& v : ui().drawList().vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_GT(maxX, 1080) << "without it the bar runs off the screen";
}

}  // namespace
}  // namespace bw::test
