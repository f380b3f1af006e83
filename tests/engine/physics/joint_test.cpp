/*
 * Builds bars, boxes and chains in a running physics world, joins them, steps it and judges the
 * outcome from the transforms: where the anchored end is, how far the bar has turned and whether
 * the joint still reports itself connected. Joint fields are filled in after the component is
 * added and before the next step, so the step sees the finished settings. The parameterised suites
 * pair settings with the rest angle, contact or break they should give. Positions and angles are
 * compared with a tolerance, because a simulated joint gives a little under load.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/scene_loader.h"
#include "joint_fixture.h"

namespace bw::test {
namespace {

// How far joined points drift apart while a joint swings hard or hits its stops.
constexpr float kAnchorSlack = 0.06f;

// When useLimits is false, low and high are still copied to the hinge but must have no effect.
struct HingeCase {
    const char* name;
    bool useLimits;
    float low, high;
    float restsAt;  // degrees about z once it stops swinging
};

class HingeLimits : public JointTest, public ::testing::WithParamInterface<HingeCase> {};

// A bar hinged to the world at its left end falls about z: its angle goes negative.
TEST_P(HingeLimits, TheBarSwingsDownAndStaysInsideItsLimits) {
    const HingeCase& c = GetParam();
    // The middle is at x 0.5 and the bar is 1 m long, so its left end, the hinge point, starts at
    // (0, 2, 0). That is the point the distance check below uses.
    Rigidbody* body = bar("Bar", {0.5f, 2, 0});
    Joint* hinge = joint(body, JointKind::Hinge);
    hinge->useLimits = c.useLimits;
    hinge->lowAngle = c.low;
    hinge->highAngle = c.high;
    body->drag = body->angularDrag = 2;  // settles within the run
    constexpr float kTolerance = 5;
    // The checks run after every step, since a bar that shot past its stop and came back would
    // pass a check made only at the end.
    for (int i = 0; i < 400; ++i) {
        steps();
        ASSERT_NEAR(glm::distance(leftEnd(body), glm::vec3(0, 2, 0)), 0, kAnchorSlack)
            << "step " << i;
        if (c.useLimits) {
            // With limits of -30 and 10 the bar may be anywhere from -35 to 15 degrees while it
            // bounces on the stop.
            ASSERT_GE(angleAboutZ(body), c.low - kTolerance) << "step " << i;
            ASSERT_LE(angleAboutZ(body), c.high + kTolerance) << "step " << i;
        }
    }
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_NEAR(angleAboutZ(body), c.restsAt, kTolerance);
    // A hinge about z leaves the bar's forward direction on the z axis, so a z part below 1 would
    // mean that it tipped sideways.
    EXPECT_NEAR(body->transform().forward().z, 1, 1e-3f) << "it turns about z only";
}

// Gravity pulls the bar towards -90. A low stop at -30 catches it first, while limits of -120 to 0
// contain -90 and let it hang. The last case has both limits at 0, which would hold the bar level
// if they were used, so resting at -90 proves that they are ignored.
INSTANTIATE_TEST_SUITE_P(Cases, HingeLimits,
                         ::testing::Values(HingeCase{"LowStopHoldsIt", true, -30, 10, -30},
                                           HingeCase{"HangsFreeInsideWideLimits", true, -120, 0,
                                                     -90},
                                           HingeCase{"NoLimits", false, 0, 0, -90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointTest, AHingeAngleIsThisBodyAgainstTheConnectedOne) {
    // A kinematic frame turned 90° about z carries the hinge's zero with it.
    SceneObject* frame = object("Frame", {0, 2, 0});
    frame->transform().setEulerAngles({0, 0, 90});
    box(frame, {0.2f, 0.2f, 0.2f});
    auto* frameBody = frame->addComponent<Rigidbody>();
    frameBody->isKinematic = true;
    // Turned by 90 degrees, the bar's left end points down: 2.5 less half the length puts it at y
    // 2, on the frame's own position.
    Rigidbody* body = bar("Bar", {0, 2.5f, 0});
    body->transform().setEulerAngles({0, 0, 90});  // pointing up, its left end on the frame
    Joint* hinge = joint(body, JointKind::Hinge, frameBody);
    // The zero is where the bar starts against the frame, at 90 degrees in the world, so these
    // limits allow about 70 to 110 there.
    hinge->lowAngle = -20;
    hinge->highAngle = 20;
    // A negative turn about z lowers the angle from 90 towards the low stop, and gravity then
    // keeps the bar leaning on it.
    body->setAngularVelocity({0, 0, -6});  // tips it over to the right
    steps(150);
    EXPECT_NEAR(angleAboutZ(body), 90 - 20, 3) << "held at its low stop, 20° from upright";
    EXPECT_NEAR(glm::distance(leftEnd(body), glm::vec3(0, 2, 0)), 0, 0.01f);
}

struct ConeCase {
    const char* name;
    float swing1, swing2;  // about the secondary axis (y), about the third (z)
    float droop;           // degrees below the horizontal at rest
};

// Both cases start from a level bar and differ only in the two swing limits, so a joint that mixed
// up the axes would rest at the wrong angle.
class ConeLimits : public JointTest, public ::testing::WithParamInterface<ConeCase> {};

// The bar's axis is x and its secondary axis y: falling under gravity turns it about z.
TEST_P(ConeLimits, EachSwingKeepsToItsOwnAxis) {
    const ConeCase& c = GetParam();
    Rigidbody* body = bar("Bar", {0.5f, 2, 0});
    // For this joint the axis runs along the bar, so turning about it is twist and tilting away
    // from it is swing.
    Joint* cone = joint(body, JointKind::ConeTwist, nullptr, {1, 0, 0});
    cone->secondaryAxis = {0, 1, 0};
    cone->swingLimit1 = c.swing1;
    cone->swingLimit2 = c.swing2;
    cone->twistLimit = 10;
    body->angularDrag = 2;
    steps(300);
    // Falling makes the angle negative while droop is written as a positive number, hence the
    // minus sign.
    EXPECT_NEAR(-angleAboutZ(body), c.droop, 4);
    EXPECT_NEAR(glm::distance(leftEnd(body), glm::vec3(0, 2, 0)), 0, 0.01f);
}

// Only the limit about z bears the load. With 80 and 20 the bar stops 20 degrees down, and with 20
// and 70 it gets to 70, although the other limit is just 20. Both are short of 90, so the bar
// rests on its stop and does not hang free.
INSTANTIATE_TEST_SUITE_P(Cases, ConeLimits,
                         ::testing::Values(ConeCase{"NarrowAboutTheThirdAxis", 80, 20, 20},
                                           ConeCase{"NarrowAboutTheSecondaryAxis", 20, 70, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointTest, TwistStaysWithinItsLimit) {
    // A bar hanging straight down, spun about its own length.
    Rigidbody* body = bar("Bar", {0, 1.5f, 0});
    body->transform().setEulerAngles({0, 0, -90});  // left end up at (0, 2, 0)
    Joint* cone = joint(body, JointKind::ConeTwist, nullptr, {1, 0, 0});
    cone->twistLimit = 25;
    // Raised well above the spin of 12 set on the next line, so that the body's own speed cap does
    // not hide what the joint does.
    body->maxAngularVelocity = 50;
    // The bar hangs along y, so a spin about the world's y axis is pure twist.
    body->setAngularVelocity({0, -12, 0});
    float most = 0;
    // This direction is square to the bar's length, so the angle it sweeps is the twist. The bar's
    // own axis would hardly move.
    const glm::vec3 startSide = body->transform().forward();
    for (int i = 0; i < 100; ++i) {
        steps();
        const glm::vec3 side = body->transform().forward();
        // Rounding can make the dot product of two unit vectors slightly more than 1, and acos
        // would then give NaN. The clamp keeps the angle defined, and the maximum is kept because
        // the bar can bounce back from its limit.
        most = std::max(
            most, glm::degrees(std::acos(std::clamp(glm::dot(side, startSide), -1.0f, 1.0f))));
    }
    // Without this lower bound a bar that did not turn at all would pass the limit check below.
    EXPECT_GT(most, 15) << "it did twist";
    EXPECT_LT(most, 25 + 5);
}

TEST_F(JointTest, AConeTwistChainHangsAndStaysConnected) {
    // Five links laid out along x from a world anchor at the origin, 3 m up.
    std::vector<Rigidbody*> links;
    for (int i = 0; i < 5; ++i) {
        // Link i has its middle at i + 0.5, so its left end is at x = i, exactly where the link
        // before it ends. Link 2, for example, spans 2 to 3.
        Rigidbody* link = bar("Link " + std::to_string(i), {0.5f + float(i), 3, 0});
        link->mass = 0.5f;
        // The first link gets a null connected body, which ties it to the world. The others hang
        // from the link made just before, so links must be pushed in order.
        Joint* j =
            joint(link, JointKind::ConeTwist, links.empty() ? nullptr : links.back(), {1, 0, 0});
        j->swingLimit1 = j->swingLimit2 = 60;
        links.push_back(link);
    }
    float worstGap = 0;
    for (int i = 0; i < 300; ++i) {
        steps();
        worstGap = std::max(worstGap, glm::distance(leftEnd(links[0]), glm::vec3(0.0f, 3, 0)));
        // Starts at 1 because link 0 has no link before it and is measured against the world
        // anchor above.
        for (size_t k = 1; k < links.size(); ++k)
            worstGap = std::max(worstGap, glm::distance(leftEnd(links[k]), rightEnd(links[k - 1])));
    }
    EXPECT_LT(worstGap, kAnchorSlack);
    // The far end starts at height 3. Five metres of chain hanging straight would bring it to -2,
    // so 0.5 is an easy mark that still rules out a chain held stiff.
    EXPECT_LT(rightEnd(links.back()).y, 3 - 2.5f) << "the chain hangs";
}

TEST_F(JointTest, AFixedJointHoldsBothPositionAndTurn) {
    floor();
    Rigidbody* base = dynamicBox("Base", {0, 2, 0});
    Rigidbody* arm = bar("Arm", {1, 2.2f, 0});
    joint(arm, JointKind::Fixed, base)->anchor = {-0.5f, 0, 0};
    // Taken before the first step, while neither body has turned, so it also serves as the offset
    // in the base's own frame.
    const glm::vec3 offset = arm->transform().position() - base->transform().position();
    base->setAngularVelocity({0, 2, 0});
    steps(150);
    // The arm's turn as seen from the base. Both start unturned, so any angle here is turn that
    // the joint let through.
    const glm::quat relative =
        glm::inverse(base->transform().rotation()) * arm->transform().rotation();
    EXPECT_NEAR(glm::angle(relative), 0, glm::radians(3.0f));
    // Turning the difference back by the base's rotation removes the spin of the pair. Without
    // that, the spin set above would count as drift.
    EXPECT_NEAR(glm::distance(glm::inverse(base->transform().rotation()) *
                                  (arm->transform().position() - base->transform().position()),
                              offset),
                0, 0.03f);
    EXPECT_LT(base->transform().position().y, 1) << "they fell together";
}

struct CollisionCase {
    bool enableCollision;
    bool touch;
};

class JoinedBodiesTouching : public JointTest,
                             public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(JoinedBodiesTouching, CollideOnlyWhenAsked) {
    // Without gravity, contact between the two boxes is the main thing that could move them, so
    // their distance tells whether they collide.
    physics().setGravity({0, 0, 0});
    // Two boxes overlapping by half, already touching before the joint comes.
    Rigidbody* a = dynamicBox("A", {0, 2, 0});
    Rigidbody* b = dynamicBox("B", {0.5f, 2, 0});
    ContactRecorder* heard = recorder(&a->object());
    // This step lets the boxes touch as unjoined bodies, so that the joint has an existing contact
    // to deal with. The distance is read after it because this contact may already have moved
    // them.
    steps(1);
    const float apart = glm::distance(a->transform().position(), b->transform().position());
    Joint* j = b->object().addComponent<Joint>();
    j->kind = JointKind::ConeTwist;
    j->connectedBody = a;
    j->enableCollision = GetParam().enableCollision;
    // Drops what was heard before the joint came, so the count below covers only the joined
    // bodies.
    heard->events.clear();
    steps(20);
    EXPECT_EQ(heard->count("collision stay B") > 0, GetParam().touch);
    if (!GetParam().touch) {
        EXPECT_NEAR(glm::distance(a->transform().position(), b->transform().position()), apart,
                    0.02f)
            << "no old contact pushes them apart";
    }
}

// In both cases touch equals enableCollision: joined bodies ignore each other by default here and
// collide when the flag is set.
INSTANTIATE_TEST_SUITE_P(Cases, JoinedBodiesTouching,
                         ::testing::Values(CollisionCase{false, false}, CollisionCase{true, true}));

struct GroupCase {
    int groupA, groupB;
    bool touch;
};

class CollisionGroups : public JointTest, public ::testing::WithParamInterface<GroupCase> {};

// The parts of a ragdoll share a group so they pass through each other, joined or not.
TEST_P(CollisionGroups, BodiesOfOneGroupNeverTouch) {
    physics().setGravity({0, 0, 0});
    Rigidbody* a = dynamicBox("A", {0, 2, 0});
    Rigidbody* b = dynamicBox("B", {0.5f, 2, 0});
    a->collisionGroup = GetParam().groupA;
    b->collisionGroup = GetParam().groupB;
    ContactRecorder* heard = recorder(&a->object());
    steps(5);
    // Five steps of contact give one enter event, since a lasting touch is reported as stay after
    // that.
    EXPECT_EQ(heard->count("collision enter B"), GetParam().touch ? 1 : 0);
    // A group set later counts from the next step.
    a->collisionGroup = b->collisionGroup = 7;
    // Colliding boxes may have been pushed apart by now. Putting them back to half overlap makes
    // the silence below the work of the shared group and not of distance.
    b->transform().setPosition(a->transform().position() + glm::vec3(0.5f, 0, 0));
    heard->events.clear();
    steps(5);
    EXPECT_EQ(heard->count("collision stay B"), 0);
}

// Group 0 means no group: two bodies that both have 0 still touch. Different groups touch too, and
// only a shared group other than 0 keeps bodies apart.
INSTANTIATE_TEST_SUITE_P(Cases, CollisionGroups,
                         ::testing::Values(GroupCase{0, 0, true}, GroupCase{1, 2, true},
                                           GroupCase{3, 3, false}));

TEST_F(JointTest, ASleepThresholdLetsASlowBodyRest) {
    physics().setGravity({0, 0, 0});
    Rigidbody* strict = dynamicBox("Strict", {0, 2, 0});
    // Five metres along z keeps the two bodies from meeting as they both move along x.
    Rigidbody* lenient = dynamicBox("Lenient", {0, 2, 5});
    // Both move at 0.2. This threshold of 0.3 is above that speed, so the body may rest, while the
    // other one keeps the default and must stay awake.
    lenient->sleepThreshold = 0.3f;
    for (Rigidbody* r : {strict, lenient}) r->setVelocity({0.2f, 0, 0});
    steps(150);
    EXPECT_FALSE(strict->isSleeping());
    EXPECT_TRUE(lenient->isSleeping());
}

struct BreakCase {
    float breakImpulse;
    bool breaks;
};

class Breaking : public JointTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Breaking, AHeavyLoadBreaksAWeakJoint) {
    Rigidbody* body = bar("Weight", {0.5f, 2, 0});
    body->mass = 20;
    Joint* j = joint(body, JointKind::Fixed);
    j->breakImpulse = GetParam().breakImpulse;
    steps(50);
    EXPECT_EQ(j->isBroken(), GetParam().breaks);
    EXPECT_EQ(j->isConnected(), !GetParam().breaks);
    // The weight starts at height 2, so being below 1 shows that it really fell and that the flags
    // above match what happened.
    EXPECT_EQ(body->transform().position().y < 1, GetParam().breaks);
}

// A limit of 0 means unbreakable. Taken as a plain threshold it would give way to the slightest
// load.
INSTANTIATE_TEST_SUITE_P(Cases, Breaking,
                         ::testing::Values(BreakCase{0, false}, BreakCase{1000, false},
                                           BreakCase{0.5f, true}));

TEST_F(JointTest, ABrokenJointComesBackWhenEnabledAgain) {
    Rigidbody* body = bar("Weight", {0.5f, 2, 0});
    body->mass = 20;
    Joint* j = joint(body, JointKind::Hinge);
    j->breakImpulse = 0.5f;
    steps(5);
    ASSERT_TRUE(j->isBroken());
    // The limit is lifted before the joint is enabled again, or the same weight could break it in
    // the very next step.
    j->breakImpulse = 0;
    j->setEnabled(false);
    j->setEnabled(true);
    steps(1);
    EXPECT_FALSE(j->isBroken());
    EXPECT_TRUE(j->isConnected());
}

TEST_F(JointTest, AReshapedBodyKeepsItsAnchorWhereItWas) {
    Rigidbody* body = bar("Bar", {0.5f, 2, 0});
    Joint* hinge = joint(body, JointKind::Hinge);
    hinge->useLimits = false;
    body->drag = body->angularDrag = 2;
    // The steps come first so that the constraint already exists when the new shape moves the
    // centre of mass.
    steps(5);
    // A weight at the far end moves the centre of mass the constraint was made around.
    SceneObject* weight = object("Weight", {1.5f, 2, 0}, 0, &body->object());
    // The weight gets a collider but no Rigidbody of its own, so as a child it adds its shape to
    // the bar's body.
    box(weight, {1, 1, 1});
    for (int i = 0; i < 200; ++i) {
        steps();
        ASSERT_NEAR(glm::distance(leftEnd(body), glm::vec3(0, 2, 0)), 0, kAnchorSlack)
            << "step " << i;
    }
    // The anchor is at x 0, so a body at rest has its combined centre of mass straight below it,
    // wherever along the bar that centre now is.
    EXPECT_NEAR(body->worldCenterOfMass().x, 0, 0.05f) << "hangs below the anchor";
}

TEST_F(JointTest, AConnectedAnchorSetByHandFixesTheZeroAngle) {
    // The bar starts level, but its zero is set hanging straight down: it comes to rest on its low
    // stop 20° short of hanging, where a zero at level would have kept it above level.
    Rigidbody* body = bar("Bar", {0.5f, 2, 0});
    Joint* hinge = joint(body, JointKind::Hinge);
    // Turned off so that the connected anchor and rotation given by hand are used and not worked
    // out from the starting pose.
    hinge->autoConfigureConnectedAnchor = false;
    hinge->connectedAnchor = {0, 2, 0};
    hinge->connectedRotation = quatFromEuler({0, 0, -90});
    // Angles count from the zero at -90, so the range is -70 to 30 in the world. The level bar
    // starts 90 above its zero, inside the limits, and falls to -90 + 20 = -70.
    hinge->lowAngle = 20;
    hinge->highAngle = 120;
    body->angularDrag = 2;
    steps(300);
    EXPECT_NEAR(angleAboutZ(body), -70, 4);
    EXPECT_NEAR(glm::distance(leftEnd(body), glm::vec3(0, 2, 0)), 0, 0.01f);
}

TEST_F(JointTest, JointsLoadFromSceneDataAndConnectByPath) {
    const Json scene = Json::parse(R"({ "name": "door", "objects": [
        { "name": "Wall", "transform": { "position": [-0.2, 2, 0] },
          "components": [ { "type": "BoxCollider", "size": [0.2, 0.2, 0.2] },
                          { "type": "Rigidbody", "isKinematic": true } ] },
        { "name": "Door", "transform": { "position": [0.5, 2, 0] },
          "components": [
            { "type": "BoxCollider", "size": [1, 0.1, 0.1] },
            { "type": "Rigidbody", "angularDrag": 2 },
            { "type": "Joint", "kind": "Hinge", "connectedBody": "/Wall", "anchor": [-0.5, 0, 0],
              "axis": [0, 0, 1], "lowAngle": -35, "highAngle": 5, "breakImpulse": 900,
              "connectedRotation": [0, 0, 10], "enableCollision": true } ] } ] })");
    // The door's left end is at x 0 and the wall ends at -0.1, so the two start clear of each
    // other even though enableCollision is on.
    LoadResult loaded = SceneLoader(world(), engine().content()).loadScene(scene, "door.json");
    ASSERT_TRUE(loaded.ok) << loaded.errorText();
    auto* door = world().findObject("Door")->getComponent<Joint>();
    EXPECT_EQ(door->connectedBody.get(), world().findObject("Wall")->getComponent<Rigidbody>());
    EXPECT_EQ(door->kind, JointKind::Hinge);
    EXPECT_FLOAT_EQ(door->breakImpulse, 900);
    EXPECT_TRUE(door->enableCollision);
    // The scene gives the rotation as Euler angles in degrees and the field holds a quaternion, so
    // it is turned back for the comparison.
    EXPECT_NEAR(eulerFromQuat(door->connectedRotation).z, 10, 1e-3f);
    steps(300);
    EXPECT_TRUE(door->isConnected());
    // The low stop of -35 is met as written. A zero shifted by the loaded 10 degrees would leave
    // the door at -25, outside the tolerance of 3.
    EXPECT_NEAR(angleAboutZ(door->object().getComponent<Rigidbody>()), -35, 3);
}

TEST_F(JointTest, AJointMadeBeforeThePhysicsWorldJoinsIt) {
    // The old engine is destroyed before the new one is built. A plain assignment would construct
    // the second while the first was still alive.
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{.contentDir = BW_TEST_FIXTURES "/physics"});
    Rigidbody* body = bar("Bar", {0.5f, 2, 0});
    Joint* hinge = joint(body, JointKind::Hinge);
    // The bar and its joint exist by now, so physics has to pick up components added before it.
    // The fixture's pointer is replaced too, because the old one belonged to the engine that is
    // gone.
    physics_ = &installPhysics(*engine_);
    steps(20);
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_NEAR(glm::distance(leftEnd(body), glm::vec3(0, 2, 0)), 0, kAnchorSlack);
}

}  // namespace
}  // namespace bw::test
