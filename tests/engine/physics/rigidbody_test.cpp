/*
 * Runs rigidbodies for a known number of steps and compares their pose and velocity with values
 * worked out from the integration formula. Tests set velocities, forces and switches between
 * steps, and the simulation writes the result back to the transforms they read. Table-driven tests
 * reuse one world, so they remove each ball and run a frame before the next case. The last test
 * builds its own Engine, because the fixture would have installed physics before any object
 * existed.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "physics_fixture.h"

namespace bw::test {
namespace {

class Bodies : public PhysicsTest {
protected:
    // Angular drag is zeroed so that a spin set by a test is not slowed by it. Balls without
    // gravity keep still until pushed.
    Rigidbody* ball(const glm::vec3& position, bool gravity = true) {
        SceneObject* o = object("Ball", position);
        o->addComponent<SphereCollider>();
        Rigidbody* r = o->addComponent<Rigidbody>();
        r->useGravity = gravity;
        r->angularDrag = 0;
        return r;
    }
};

TEST_F(Bodies, FallUnderGravityAndWriteTheirPoseBack) {
    Rigidbody* falling = ball({0, 10, 0});
    Rigidbody* floating = ball({5, 10, 0}, false);
    // One second: the drop is 9.81 * 0.0004 * 1275 = 5.003, leaving y near 4.997. The textbook g
    // t^2 / 2 gives 4.905, which the tolerance would reject.
    steps(50);
    // Semi-implicit Euler: after n steps the drop is g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(falling->transform().position().y, 10 - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10);
    // Without gravity the ball coasts at 9.81, so ten steps take it down another 1.962.
    physics().setGravity({0, 0, 0});
    const float y = falling->transform().position().y;
    steps(10);
    EXPECT_NEAR(falling->transform().position().y, y - 9.81f * kStep * 10, 1e-3f)
        << "keeps its speed";
}

TEST_F(Bodies, NoStepsWhileTimeStandsStill) {
    Rigidbody* falling = ball({0, 10, 0});
    // Frames still run, but scaled time does not advance, so no physics step comes due.
    engine().time().setTimeScale(0);
    steps(10);
    EXPECT_FLOAT_EQ(falling->transform().position().y, 10);
}

TEST_F(Bodies, MovingTheTransformTeleportsADynamicBody) {
    Rigidbody* r = ball({0, 10, 0}, false);
    r->setVelocity({1, 0, 0});
    steps();
    // The first step had brought x to 0.02 and this sets it back to 0. The next step adds 0.02
    // again, which shows that the body takes the new pose and keeps its velocity.
    r->transform().setPosition({0, 50, 0});
    steps();
    EXPECT_NEAR(r->transform().position().y, 50, 1e-4f);
    EXPECT_NEAR(r->transform().position().x, kStep, 1e-4f);
}

TEST_F(Bodies, KinematicBodyMovedByATweenPushesADynamicOne) {
    floor();
    Rigidbody* crate = dynamicBox("Crate", {0, 0.5f, 0});
    SceneObject* pusher = object("Pusher", {-2, 0.5f, 0});
    // Two units deep along z against the crate's one, which helps the crate to be pushed straight
    // rather than turned aside.
    box(pusher, {1, 1, 2});
    pusher->addComponent<Rigidbody>()->isKinematic = true;
    Transform* t = &pusher->transform();
    // The lambdas keep a raw Transform pointer, so the pusher has to outlive the tween. It covers
    // 5 units in one second.
    engine().tweens().to([t] { return t->position(); }, [t](glm::vec3 p) { t->setPosition(p); },
                         glm::vec3(3, 0.5f, 0), 1.0f);
    // 1.2 seconds, so the tween has ended. The pusher's face is then at 3.5 and a crate touching
    // it has its centre at 4; the check at 3.7 leaves some slack.
    steps(60);
    EXPECT_NEAR(pusher->transform().position().x, 3, 1e-4f)
        << "kinematic bodies go where they are moved";
    EXPECT_GT(crate->transform().position().x, 3.7f) << "pushed ahead of the pusher";
    EXPECT_NEAR(crate->transform().position().z, 0, 0.05f);
}

TEST_F(Bodies, KinematicSwitchStopsAndReleasesABody) {
    Rigidbody* r = ball({0, 10, 0});
    steps(10);
    // The ball is falling at about 1.96 by now. Turning kinematic drops that speed, and the
    // impulse after it has no effect, so the velocity reads exactly zero.
    r->isKinematic = true;
    r->addForce({0, 1000, 0}, ForceMode::Impulse);
    EXPECT_EQ(r->velocity(), glm::vec3(0));
    const float y = r->transform().position().y;
    steps(10);
    EXPECT_FLOAT_EQ(r->transform().position().y, y);
    r->isKinematic = false;
    // From rest, ten steps drop it by 9.81 * 0.0004 * 55 = 0.216. Had the impulse been kept for
    // later, the ball would shoot upwards instead.
    steps(10);
    EXPECT_LT(r->transform().position().y, y - 0.1f);
}

struct FreezeCase {
    const char* label;
    RigidbodyConstraints constraints;
    glm::vec3 velocity;
    glm::vec3 spin;
    // Whether the position is expected to change along x, y and z; turns says the same for the
    // rotation as a whole.
    glm::bvec3 moves;
    bool turns;
};

TEST_F(Bodies, ConstraintsFreezeWhatTheySay) {
    using C = RigidbodyConstraints;
    // Gravity stays on, so y is expected to move even where the starting velocity is zero. In the
    // rows with an upward 2, ten steps give 0.4 - 0.216, still a clear move.
    const FreezeCase cases[] = {
        {"free", C::None, {1, 2, 3}, {1, 0, 0}, {true, true, true}, true},
        {"x position", C::FreezePositionX, {1, 2, 3}, {0, 0, 0}, {false, true, true}, false},
        {"y position holds against gravity",
         C::FreezePositionY,
         {1, 0, 3},
         {0, 0, 0},
         {true, false, true},
         false},
        {"all positions", C::FreezePosition, {1, 2, 3}, {3, 0, 0}, {false, false, false}, true},
        {"z rotation, spun about z",
         C::FreezeRotationZ,
         {0, 0, 0},
         {0, 0, 3},
         {false, true, false},
         false},
        {"z rotation, spun about x",
         C::FreezeRotationZ,
         {0, 0, 0},
         {3, 0, 0},
         {false, true, false},
         true},
        {"every rotation", C::FreezeRotation, {0, 0, 0}, {3, 3, 3}, {false, true, false}, false},
        {"everything", C::FreezeAll, {1, 2, 3}, {3, 3, 3}, {false, false, false}, false},
    };
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(c.label);
        Rigidbody* r = ball({0, 10, 0});
        r->constraints = c.constraints;
        r->setVelocity(c.velocity);
        r->setAngularVelocity(c.spin);
        steps(10);
        // Measured from the ball's starting point. An unfrozen axis moves by about 0.18 or more
        // and a free spin turns by 0.2 radians or more, far above the 1e-4 limit.
        const glm::vec3 moved = r->transform().position() - glm::vec3(0, 10, 0);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(std::abs(moved[axis]) > 1e-4f, c.moves[axis]) << "axis " << axis;
        const float turned = glm::angle(r->transform().rotation());
        EXPECT_EQ(turned > 1e-4f, c.turns) << "turned " << turned;
        // The next ball starts in the same place and would collide with this one. Removal is
        // carried out at the end of a frame, hence the extra step.
        world().remove(&r->object());
        steps();
    }
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, mass 2, push of 10
};

TEST_F(Bodies, ForceModesScaleByMassAndTimeAsNamed) {
    // In numbers: 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and 10 for VelocityChange.
    // The first two act over one step's time, the last two at once; Force and Impulse are divided
    // by the mass.
    const ForceCase cases[] = {
        {ForceMode::Force, 10 / 2.0f * kStep},
        {ForceMode::Acceleration, 10 * kStep},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.mode)));
        Rigidbody* r = ball({0, 0, 0}, false);
        // Set before the push, because Force and Impulse depend on it.
        r->mass = 2;
        r->addForce({10, 0, 0}, c.mode);
        steps();
        EXPECT_NEAR(r->velocity().x, c.expectedSpeed, 1e-4f);
        // A force that stayed applied would double the speed here.
        steps();
        EXPECT_NEAR(r->velocity().x, c.expectedSpeed, 1e-4f) << "forces last one step";
        world().remove(&r->object());
        steps();
    }
}

TEST_F(Bodies, TorqueVelocityChangeIgnoresInertia) {
    Rigidbody* r = ball({0, 0, 0}, false);
    r->mass = 5;
    r->addTorque({0, 2, 0}, ForceMode::VelocityChange);
    // Read without a step in between: a velocity change shows at once, and neither the mass of 5
    // nor the ball's inertia scales it down.
    EXPECT_NEAR(r->angularVelocity().y, 2, 1e-4f);
}

TEST_F(Bodies, ExplosionPushesAwayAndFadesWithDistance) {
    Rigidbody* near = ball({1, 0, 0}, false);
    Rigidbody* far = ball({0, 0, 3}, false);
    // The ball's centre is 1 away in a radius of 2, so the push fades to 1 - 1/2 of 10. Distance
    // counts to the centre, not the surface.
    near->addExplosionForce(10, {0, 0, 0}, 2, 0, ForceMode::Impulse);
    far->addExplosionForce(10, {0, 0, 0}, 2, 0, ForceMode::Impulse);
    EXPECT_NEAR(near->velocity().x, 10 * 0.5f, 1e-4f);
    // Speed equal to its x part means nothing was pushed sideways.
    EXPECT_NEAR(glm::length(near->velocity()), near->velocity().x, 1e-4f);
    EXPECT_EQ(far->velocity(), glm::vec3(0)) << "outside the radius";

    far->addExplosionForce(10, {0, 0, 0}, 0, 0, ForceMode::Impulse);
    EXPECT_NEAR(far->velocity().z, 10, 1e-4f) << "radius 0 reaches everywhere at full force";

    Rigidbody* lifted = ball({0, 0, -1}, false);
    // The upward modifier of 1 treats the blast as coming from one unit lower. From {0, -1, 0} to
    // {0, 0, -1} the direction is {0, 1, -1} / sqrt(2), so y and -z each get 7.07.
    lifted->addExplosionForce(10, {0, 0, 0}, 0, 1, ForceMode::VelocityChange);
    EXPECT_NEAR(lifted->velocity().y, 10 / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(lifted->velocity().z, -10 / std::sqrt(2.0f), 1e-3f);
}

TEST_F(Bodies, DragSlowsAndSpinIsCapped) {
    Rigidbody* r = ball({0, 0, 0}, false);
    r->drag = 1;
    r->setVelocity({10, 0, 0});
    r->setAngularVelocity({0, 100, 0});
    steps(50);
    // Each step divides the speed by 1 + drag * dt, so 50 steps leave 10 / 1.02^50 = 3.715.
    // Continuous decay would give 3.679, outside the tolerance.
    EXPECT_NEAR(r->velocity().x, 10 * std::pow(1 / (1 + kStep), 50.0f), 1e-2f);
    // Angular drag is zero for this ball, so drag cannot be what holds the spin under the limit.
    EXPECT_LE(glm::length(r->angularVelocity()), r->maxAngularVelocity + 1e-3f);
}

TEST_F(Bodies, RestingBodiesFallAsleepAndWakeOnDemand) {
    floor();
    Rigidbody* crate = dynamicBox("Crate", {0, 0.5f, 0});
    // Four seconds, for the crate to settle and stay at rest long enough to fall asleep by itself.
    steps(200);
    EXPECT_TRUE(crate->isSleeping());
    // The sleep state answers right after each call, with no step needed. A push wakes the body
    // too; otherwise it would have no effect on a sleeping crate.
    crate->wakeUp();
    EXPECT_FALSE(crate->isSleeping());
    crate->sleep();
    EXPECT_TRUE(crate->isSleeping());
    crate->addForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(crate->isSleeping());
}

TEST_F(Bodies, CollidersAddedMidFrameTakePartInTheNextStep) {
    SceneObject* ground = object("Ground", {0, -0.5f, 0}, 3);
    // The crate's underside is at 0.1, just above where the floor's top will be. Ground has no
    // collider yet.
    Rigidbody* crate = dynamicBox("Crate", {0, 0.6f, 0});
    // Added from a component's update, between two steps.
    struct AddsAFloor : Component {
        SceneObject* target = nullptr;
        bool hit = false;
        void update() override {
            // update() runs every frame, so this keeps it from adding a second collider.
            if (target->getComponent<Collider>()) return;
            target->addComponent<BoxCollider>()->size = {40, 1, 40};
            // Cast at z 3, clear of the crate, so the new floor is the only thing it can hit. It
            // runs inside the same update that added the collider.
            hit = bw::physics().raycast({{0, 5, 3}, {0, -1, 0}}, 10, LayerMask::all()).has_value();
        }
    };
    ground->addComponent<AddsAFloor>()->target = ground;
    // Without the floor the crate would fall about 7.2 units in 60 steps; with it, the crate rests
    // at half its height.
    steps(60);
    EXPECT_TRUE(ground->getComponent<AddsAFloor>()->hit) << "queries see it at once";
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    // A body added between steps moves from the next one on.
    SceneObject* shelf = object("Shelf", {5, 3, 0});
    // One step as a plain static collider first, so that adding the body has to turn a collider
    // already in the world into a moving one.
    box(shelf);
    steps();
    shelf->addComponent<Rigidbody>();
    // A single step drops the shelf by 0.004, enough for the strict comparison.
    steps();
    EXPECT_LT(shelf->transform().position().y, 3);
    EXPECT_EQ(shelf->getComponent<Collider>()->attachedRigidbody(),
              shelf->getComponent<Rigidbody>());
}

TEST_F(Bodies, RemovingABodyLeavesItsCollidersStatic) {
    Rigidbody* r = dynamicBox("Crate", {0, 3, 0});
    // Taken before the removal, since r must not be used once the frame has ended.
    SceneObject& crate = r->object();
    world().remove(r);
    steps();  // the removal is carried out at the end of the frame
    const float y = crate.transform().position().y;
    // The crate hangs in mid-air with nothing beneath it, so an unchanged y shows that no body is
    // left to move it.
    steps(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, y);
    EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), nullptr);
    // Losing the body must not take the collider out of queries.
    EXPECT_TRUE(
        physics().raycast({{0, 10, 0}, {0, -1, 0}}, kUnlimited, LayerMask::all()).has_value());
}

TEST_F(Bodies, CentreOfMassIsTheMiddleOfTheColliders) {
    SceneObject* half = object("Half", {0, 10, 0});
    // The box sits 3 units off the object's origin, so the centre of mass is at x 3 while the
    // transform stays at 0.
    box(half, {2, 1, 1})->center = {3, 0, 0};
    Rigidbody* r = half->addComponent<Rigidbody>();
    r->useGravity = false;
    EXPECT_NEAR(glm::distance(r->worldCenterOfMass(), glm::vec3(3, 10, 0)), 0, 1e-4f);
    r->setAngularVelocity({0, 1, 0});
    // 0.6 seconds at about 1 radian per second. The origin circles the centre of mass, which has
    // to stay put; 0.3 leaves room for angular drag.
    steps(30);
    EXPECT_NEAR(glm::distance(r->worldCenterOfMass(), glm::vec3(3, 10, 0)), 0, 1e-3f)
        << "it turns about its centre of mass";
    EXPECT_GT(glm::angle(r->transform().rotation()), 0.3f);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// Objects come before physics here, so installPhysics() has to pick up the colliders and bodies
// that already exist.
TEST(LateInstall, PhysicsInstalledLaterTakesWhatIsEnabledAlready) {
    Log::setEcho(false);
    EngineOptions options;
    options.contentDir = BW_TEST_FIXTURES "/physics";
    Engine engine(options);
    SceneObject* crate = engine.world().createObject("Crate");
    crate->addComponent<BoxCollider>();
    Rigidbody* body = crate->addComponent<Rigidbody>();
    SceneObject* off = engine.world().createObject("Off");
    // Disabled before the install, so the ray cast down at x 5 must find nothing.
    off->addComponent<BoxCollider>()->setEnabled(false);
    off->transform().setPosition({5, 0, 0});

    PhysicsWorld& world = installPhysics(engine);
    EXPECT_EQ(&installPhysics(engine), &world) << "installed once";
    EXPECT_EQ(crate->getComponent<Collider>()->attachedRigidbody(), body);
    EXPECT_TRUE(world.raycast({{0, 5, 0}, {0, -1, 0}}).has_value());
    EXPECT_FALSE(world.raycast({{5, 5, 0}, {0, -1, 0}}).has_value());
    // The crate starts at y 0, so one frame of gravity is enough to show that its body is
    // simulated.
    engine.frame(kStep);
    EXPECT_LT(crate->transform().position().y, 0);
}

}  // namespace
}  // namespace bw::test
