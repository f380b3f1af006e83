/*
 * Runs a real engine with a main camera and checks how the camera rig drives it. Tests create
 * virtual cameras, advance whole frames and then read either the brain's live camera or the main
 * camera's position, because the rig's choices take effect in a frame. Sixty frames make one
 * second, and the default blend lasts one second, so the frame counts translate directly into
 * shares of a blend. Later tests add impulses and motion settings through the rig, and the last
 * one covers the orbiting camera.
 */
#include <gmock/gmock.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/platform/base/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace bw::test {
namespace {

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() : engine_(options()), rig_(engine_.install<CameraRig>()) {
        SceneObject* main = engine_.world().createObject("Main Camera");
        main->tag = "MainCamera";
        main->addComponent<Camera>();
        brain_ = main->addComponent<CameraBrain>();
        brain_->defaultBlendSeconds = 1;
    }
    // Static because it runs while the first member is being built. It also turns off the log's
    // echo before the engine exists.
    static EngineOptions options() {
        Log::setEcho(false);
        EngineOptions o;
        o.contentDir = BW_TEST_FIXTURES "/content";
        return o;
    }
    // The object's name matters, since the blend table refers to cameras by it. Among equal
    // priorities the order of these calls decides which camera is live.
    VirtualCamera* camera(const char* name, int priority, glm::vec3 position) {
        SceneObject* o = engine_.world().createObject(name);
        o->transform().setPosition(position);
        auto* c = o->addComponent<VirtualCamera>();
        c->priority = priority;
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0f / 60.0f);
    }
    glm::vec3 mainPosition() const { return brain_->transform().position(); }
    // A group of four points, each with a radius of 0.5, framed by a camera one unit in front.
    VirtualCamera* framingCamera(TargetGroup*& group) {
        // The group starts empty; each test adds its own points through the pointer handed back.
        SceneObject* groupObject = engine_.world().createObject("Group");
        group = groupObject->addComponent<TargetGroup>();
        VirtualCamera* c = camera("framing", 10, {0, 0, -1});
        c->lookAt = groupObject;
        c->safeArea = kSafeArea;
        return c;
    }
    void expectInSafeArea(const glm::vec3& p) {
        const Camera& lens = *brain_->object().getComponent<Camera>();
        const float width = float(engine_.screen().width), height = float(engine_.screen().height);
        // Screen points are in pixels, so dividing by the screen size gives shares from 0 to 1.
        // The z value tells whether the point lies in front of the lens; behind it, the x and y
        // checks would mean nothing.
        const glm::vec3 at = lens.worldToScreenPoint(p);
        EXPECT_GT(at.z, 0);
        EXPECT_GE(at.x / width, kSafeArea.x - 1e-3f);
        EXPECT_LE(at.x / width, kSafeArea.z + 1e-3f);
        EXPECT_GE(at.y / height, kSafeArea.y - 1e-3f);
        EXPECT_LE(at.y / height, kSafeArea.w + 1e-3f);
    }

    // Left, bottom, right and top as shares of the screen: points must stay within 0.1..0.9 across
    // and 0.3..0.7 up.
    static constexpr glm::vec4 kSafeArea{0.1f, 0.3f, 0.9f, 0.7f};

    // Must stay declared before rig_: members are built in this order, and rig_ is obtained from
    // the engine.
    Engine engine_;
    CameraRig& rig_;
    CameraBrain* brain_;
};

TEST_F(CameraRigTest, HighestPriorityActiveCameraIsLiveAndTiesGoToTheLatest) {
    VirtualCamera* menu = camera("menu", 100, {0, 0, 0});
    VirtualCamera* walk = camera("walk", 69, {10, 0, 0});
    frames(1);
    EXPECT_EQ(brain_->live(), menu);
    menu->setPriority(-1);
    frames(1);
    EXPECT_EQ(brain_->live(), walk);
    VirtualCamera* tie = camera("tie", 69, {20, 0, 0});
    frames(1);
    EXPECT_EQ(brain_->live(), tie);
    // Turning it off and on again within one frame is enough to renew its place among equals.
    walk->setEnabled(false);
    walk->setEnabled(true);
    frames(1);
    EXPECT_EQ(brain_->live(), walk) << "re-activation makes it the most recent";
    walk->object().setActive(false);
    frames(1);
    EXPECT_EQ(brain_->live(), tie);
}

TEST_F(CameraRigTest, BlendTakesItsRealTimeInSlowMotion) {
    camera("a", 10, {0, 0, 0});
    // Lets the first camera settle as live, so that the second one starts a blend from a known
    // position.
    frames(2);
    VirtualCamera* b = camera("b", 20, {10, 0, 0});
    // At this scale 30 frames are only 0.05 s of game time, so a blend that ran on game time would
    // have hardly begun.
    engine_.time().setTimeScale(0.1f);
    frames(30);  // half a second of real time into a one-second blend
    EXPECT_TRUE(brain_->isBlending());
    EXPECT_NEAR(mainPosition().x, 5.0f, 0.3f) << "ease in-out is half way at half time";
    // With the 30 before, this makes 61 frames, one more than the blend needs.
    frames(31);
    EXPECT_FALSE(brain_->isBlending());
    EXPECT_EQ(brain_->live(), b);
    EXPECT_NEAR(mainPosition().x, 10.0f, 1e-4f);
}

TEST_F(CameraRigTest, PairBlendOverridesTheDefault) {
    // Both entries fit a change from a to b. The one that names both cameras must win, and its
    // zero duration brings the camera to 10 in one frame; the 3 s entry would have barely moved
    // it.
    brain_->blends = {{"a", "b", 0.0f}, {"*", "b", 3.0f}};
    camera("a", 10, {0, 0, 0});
    frames(2);
    camera("b", 20, {10, 0, 0});
    frames(1);
    EXPECT_NEAR(mainPosition().x, 10.0f, 1e-4f) << "a cut";
}

TEST_F(CameraRigTest, TargetGroupWeightedCentreAndEveryMemberInTheSafeArea) {
    TargetGroup* group = nullptr;
    framingCamera(group);
    const glm::vec3 points[] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {3, 3, 3}};
    // The centre is the weighted mean with a total weight of 5.7. Its x is (3 + 3 * 2.7) / 5.7,
    // about 1.95, so the heavy far point pulls it beyond the plain mean of 1.5.
    const float weights[] = {1, 1, 1, 2.7f};
    for (int i = 0; i < 4; ++i) {
        SceneObject* p = engine_.world().createObject("p");
        p->transform().setPosition(points[i]);
        group->add(p, weights[i], 0.5f);
    }
    const glm::vec3 expected = (points[0] + points[1] + points[2] + points[3] * 2.7f) / 5.7f;
    EXPECT_NEAR(glm::distance(group->center(), expected), 0, 1e-5f);
    frames(1);
    for (const glm::vec3& p : points) expectInSafeArea(p);
}

TEST_F(CameraRigTest, AHardShakeStillKeepsTheFramedGroupInTheSafeArea) {
    TargetGroup* group = nullptr;
    framingCamera(group);
    const glm::vec3 points[] = {{-1, 0, 4}, {1, 0, 4}};
    for (const glm::vec3& at : points) {
        SceneObject* p = engine_.world().createObject("p");
        p->transform().setPosition(at);
        group->add(p, 1, 0.3f);
    }
    frames(2);
    // The framing has moved the camera from where it was created, so the shake is measured from
    // here.
    const glm::vec3 rest = mainPosition();
    // Twelve times the strength used in the other impulse tests, to push the points towards the
    // edge of the safe area.
    rig_.addImpulse({{12, 0, 0}, 0.4f, 14});
    float largest = 0;
    // Checks every frame of the first third of a second, since a single frame outside the area
    // would be visible.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        largest = std::max(largest, std::abs(mainPosition().x - rest.x));
        for (const glm::vec3& p : points) expectInSafeArea(p);
    }
    // Without this the test would also pass if framing cancelled the shake altogether.
    EXPECT_GT(largest, 0.2f) << "the shake still shows";
}

TEST_F(CameraRigTest, ImpulseShakesThenComesToRest) {
    camera("a", 10, {0, 0, 0});
    frames(1);
    rig_.addImpulse({{0, 1, 0}, 0.4f, 14});
    float largest = 0;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        largest = std::max(largest, std::abs(mainPosition().y));
    }
    EXPECT_GT(largest, 0.2f);
    // Together with the 12 frames above this is 0.7 s, well past the impulse's 0.4 s.
    frames(30);
    EXPECT_EQ(rig_.impulsesInFlight(), 0u);
    // Exactly zero: the shake is laid over the camera's position and must not leave a remainder in
    // it.
    EXPECT_EQ(mainPosition().y, 0.0f);
}

TEST_F(CameraRigTest, WithShakesOffImpulsesNeverMoveTheCameraAndThoseInFlightStop) {
    camera("a", 10, {0, 0, 0});
    frames(1);
    rig_.addImpulse({{0, 1, 0}, 0.4f, 14});
    frames(3);
    rig_.setMotion({.shakes = false});
    // No frame runs in between, so switching shakes off has to drop the running impulse at once.
    EXPECT_EQ(rig_.impulsesInFlight(), 0u);
    rig_.addImpulse({{0, 1, 0}, 0.4f, 14});
    for (int i = 0; i < 12; ++i) {
        frames(1);
        EXPECT_EQ(mainPosition().y, 0.0f);
    }
    // Empty braces bring back all the default motion settings, which include shakes.
    rig_.setMotion({});
    rig_.addImpulse({{0, 1, 0}, 0.4f, 14});
    EXPECT_EQ(rig_.impulsesInFlight(), 1u) << "shakes come back when turned on";
}

TEST_F(CameraRigTest, ABlendShareShortensEveryBlendThatStarts) {
    rig_.setMotion({.blendShare = 0.25f});
    camera("a", 10, {0, 0, 0});
    frames(2);
    camera("b", 20, {10, 0, 0});
    // A quarter of one second is 15 frames, so the halfway point is at 7.5. At full length, 10
    // frames would still be far short of the middle. The 8 frames that follow bring the count to
    // 18, past the end.
    frames(10);  // past half of a quarter of the one-second blend
    EXPECT_GT(mainPosition().x, 5.0f);
    frames(8);
    EXPECT_FALSE(brain_->isBlending());
    EXPECT_NEAR(mainPosition().x, 10.0f, 1e-4f);
}

TEST_F(CameraRigTest, FreeLookTurnsAtItsMaximumSpeedOrHolds) {
    SceneObject* target = engine_.world().createObject("Target");
    SceneObject* o = engine_.world().createObject("Orbit");
    auto* orbit = o->addComponent<FreeLookCamera>();
    orbit->follow = target;
    orbit->priority = 50;
    orbit->xAxisMaxSpeed = 90;
    engine_.time().setTimeScale(0.1f);
    frames(60);
    // One second at 90 degrees a second. Running on game time it would have turned only 9 degrees,
    // and the tolerance is a little more than the 1.5 degrees of a single frame.
    EXPECT_NEAR(orbit->xAxisValue, 90.0f, 2.0f);
    // A top speed of 0 holds the angle where it is and does not turn the camera back.
    orbit->xAxisMaxSpeed = 0;
    frames(30);
    EXPECT_NEAR(orbit->xAxisValue, 90.0f, 2.0f);
}

}  // namespace
}  // namespace bw::test
