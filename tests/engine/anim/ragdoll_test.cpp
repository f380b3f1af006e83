/*
 * Drops skinned characters onto a floor in a stepped physics world and checks how the ragdoll is
 * built, how it falls, and how the bones pass from the animator to the bodies and back. The helper
 * stickman() makes the character and sets the pointers that bone() and the tests read, so it has
 * to run before them. setRagdollActive() then does the switching and steps() moves time on. Falls
 * are judged mainly by where the bone transforms end up, so a body that moves without its bone
 * would fail too.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "anim_fixture.h"
#include "engine/anim/ragdoll.h"
#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/scene/scene_loader.h"

namespace bw::test {
namespace {

constexpr float kStep = 0.02f;  // one physics step a frame

// The game's stickman, animated by the enemy controller, standing on a floor whose top is y = 0.
class RagdollTest : public AnimTest {
protected:
    // Physics goes in before the floor's collider is made, and the log is emptied last, so that a
    // test looking for a message finds only what it caused itself.
    RagdollTest() : AnimTest(BW_CONTENT_DIR) {
        installPhysics(*engine_);
        SceneObject* floor = world().createObject("Floor");
        // The box is 1 high, so a centre at -0.5 makes it span -1 to 0.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->size = {40, 1, 40};
        Log::clear();
    }

    // The character and controller names are set before the components are added, so they are in
    // place however early a component reads them. The object owns the components; the fixture
    // keeps plain pointers, which dangle once the object is removed and point to the newest
    // character if this is called twice.
    SceneObject* stickman(const std::string& character = "stickman") {
        SceneObject* o = world().createObject("Enemy");
        auto body = std::make_unique<SkinnedCharacter>();
        body->character = character;
        character_ = static_cast<SkinnedCharacter*>(o->addComponent(std::move(body)));
        auto animator = std::make_unique<Animator>();
        animator->controllerName = "enemy";
        animator_ = static_cast<Animator*>(o->addComponent(std::move(animator)));
        ragdoll_ = o->addComponent<Ragdoll>();
        return o;
    }
    void steps(int n) { frames(n, kStep); }
    // Dereferences the lookup unchecked: stickman() must have run and the name must be one of the
    // character's bones.
    Transform& bone(const std::string& name) { return *character_->bone(name); }

    // Each joined pair: the child bone and the part it hangs from.
    std::vector<std::pair<std::string, std::string>> joinedPairs() {
        // Ten pairs for eleven bodies: each part except the hips is a child once. jointSpans()
        // returns its distances in this order, so two of its results can be compared index by
        // index.
        return {{"Spine", "Hips"},          {"Head", "Spine"},
                {"LeftUpperArm", "Spine"},  {"LeftLowerArm", "LeftUpperArm"},
                {"RightUpperArm", "Spine"}, {"RightLowerArm", "RightUpperArm"},
                {"LeftUpperLeg", "Hips"},   {"LeftLowerLeg", "LeftUpperLeg"},
                {"RightUpperLeg", "Hips"},  {"RightLowerLeg", "RightUpperLeg"}};
    }
    // How far each joined child bone is from the part above it, as the bones stand now.
    std::vector<float> jointSpans() {
        // World distances, so they grow with the root's scale. Bending at a joint leaves them as
        // they were; a change means the joint was pulled apart.
        std::vector<float> out;
        for (const auto& [child, parent] : joinedPairs())
            out.push_back(glm::distance(bone(child).position(), bone(parent).position()));
        return out;
    }

    SkinnedCharacter* character_ = nullptr;
    Animator* animator_ = nullptr;
    Ragdoll* ragdoll_ = nullptr;
};

TEST_F(RagdollTest, BuildsABodyPerMajorBoneJoinedToThePartAbove) {
    stickman();
    // build() only makes the bodies and joints. Nothing is switched on by it, as the last checks
    // of this test show.
    ASSERT_TRUE(ragdoll_->build());
    EXPECT_EQ(ragdoll_->bodies().size(), 11u);
    for (const char* none : {"Chest", "Neck", "LeftHand", "RightFoot"})
        EXPECT_EQ(ragdoll_->body(none), nullptr) << none;
    struct Expected {
        const char* bone;
        const char* above;
        JointKind kind;
    };
    for (const Expected& e : {Expected{"Spine", "Hips", JointKind::ConeTwist},
                              Expected{"Head", "Spine", JointKind::ConeTwist},
                              Expected{"RightUpperArm", "Spine", JointKind::ConeTwist},
                              Expected{"RightLowerArm", "RightUpperArm", JointKind::Hinge},
                              Expected{"LeftUpperLeg", "Hips", JointKind::ConeTwist},
                              Expected{"LeftLowerLeg", "LeftUpperLeg", JointKind::Hinge}}) {
        // The joint sits on the child bone and points at the body above it, which is why the hips,
        // at the top of the tree, have none.
        const auto* joint = bone(e.bone).object().getComponent<Joint>();
        ASSERT_NE(joint, nullptr) << e.bone;
        EXPECT_EQ(joint->kind, e.kind) << e.bone;
        EXPECT_EQ(joint->connectedBody.get(), ragdoll_->body(e.above)) << e.bone;
    }
    EXPECT_EQ(bone("Hips").object().getComponent<Joint>(), nullptr);

    float total = 0;
    for (Rigidbody* b : ragdoll_->bodies()) total += b->mass;
    EXPECT_NEAR(total, ragdoll_->totalMass, 1e-3f);
    // Only the order of the masses is checked, along with left and right being equal, so the exact
    // shares can change without breaking this.
    const auto mass = [this](const char* b) { return ragdoll_->body(b)->mass; };
    EXPECT_FLOAT_EQ(mass("LeftUpperLeg"), mass("RightUpperLeg"));
    EXPECT_GT(mass("Spine"), mass("Hips"));
    EXPECT_GT(mass("LeftUpperLeg"), mass("LeftLowerLeg"));
    EXPECT_GT(mass("LeftLowerLeg"), mass("LeftUpperArm"));
    EXPECT_GT(mass("LeftUpperArm"), mass("LeftLowerArm"));
    // Inactive, nothing of it is in the physics world and the animator goes on.
    for (Rigidbody* b : ragdoll_->bodies()) EXPECT_FALSE(b->isActiveAndEnabled());
    EXPECT_TRUE(animator_->enabled());
}

TEST_F(RagdollTest, ABodyShapeFollowsTheDescription) {
    stickman();
    ASSERT_TRUE(ragdoll_->build());
    // The upper leg runs from the hip to the knee, as thick as the thigh (a little slimmer).
    const auto* thigh = bone("LeftUpperLeg").object().getComponent<CapsuleCollider>();
    ASSERT_NE(thigh, nullptr);
    EXPECT_EQ(thigh->direction, CapsuleDirection::Y);
    // The capsule hangs down the bone's y axis from the joint: a centre at -0.21 with a height of
    // 0.42 covers 0 to -0.42.
    EXPECT_NEAR(thigh->center.y, -0.21f, 1e-4f);
    EXPECT_NEAR(thigh->height, 0.42f, 1e-4f);
    EXPECT_NEAR(thigh->radius, 0.09f, 1e-4f);
    // The shin reaches over the foot; the head is its sphere.
    EXPECT_NEAR(bone("LeftLowerLeg").object().getComponent<CapsuleCollider>()->height, 0.48f,
                1e-4f);
    const auto* head = bone("Head").object().getComponent<SphereCollider>();
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->center.y, 0.17f, 1e-4f);
}

struct FallCase {
    const char* character;
    float scale;  // of the root (the boss is a scaled stickman)
};

class RagdollFall : public RagdollTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(RagdollFall, AnActiveRagdollFallsAndComesToRestInOnePiece) {
    const float scale = GetParam().scale;
    // Scaled before the first step, so the bodies are built at the final size. The length limits
    // below are multiplied by the same scale: for 1.4 the joints may open by 0.07 and the hips
    // must sink below 0.56.
    stickman(GetParam().character)->transform().setLocalScale(glm::vec3(scale));
    steps(10);  // some animated pose
    // Measured while the animator still poses the bones, as the reference for the whole fall.
    const std::vector<float> rest = jointSpans();
    ragdoll_->setRagdollActive(true);
    ASSERT_TRUE(ragdoll_->isRagdollActive());
    EXPECT_FALSE(animator_->enabled());
    // The push gives the fall a known direction, +z, which the check on the head relies on.
    ragdoll_->body("Spine")->addForce({0, 0, 10}, ForceMode::Impulse);  // knocked over
    float worst = 0;
    // 250 steps of 0.02 s are 5 s of falling. Spans are compared after every step, so a joint that
    // springs open for a single frame and closes again is still caught.
    for (int i = 0; i < 250; ++i) {
        steps(1);
        const std::vector<float> spans = jointSpans();
        for (size_t k = 0; k < spans.size(); ++k)
            worst = std::max(worst, std::abs(spans[k] - rest[k]));
    }
    EXPECT_LT(worst, 0.05f * scale) << "joined bones stay a bone's length apart";
    EXPECT_LT(bone("Hips").position().y, 0.4f * scale) << "it fell";
    EXPECT_GT(bone("Head").position().z, 0.5f * scale) << "the way it was pushed";
    steps(500);  // parts lying still fall asleep (Bullet on arm64 takes longer to settle)
    for (Rigidbody* b : ragdoll_->bodies()) {
        EXPECT_TRUE(b->isSleeping()) << b->object().name << " is at rest";
        // Allows a body's origin to sink 2 cm, since resting contacts may overlap a little.
        EXPECT_GT(b->transform().position().y, -0.02f) << b->object().name << " is above the floor";
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, RagdollFall,
                         ::testing::Values(FallCase{"stickman", 1}, FallCase{"ninja", 1},
                                           FallCase{"boss", 1.4f}),
                         [](const auto& info) { return std::string(info.param.character); });

TEST_F(RagdollTest, TheSkinnedBodyFollowsTheBodies) {
    stickman();
    ragdoll_->setRagdollActive(true);
    ragdoll_->body("Head")->addForce({0, 0, 10}, ForceMode::Impulse);
    steps(100);
    // Stays null when no part has that name, which the assertion below catches before it is used.
    SkinnedMeshRenderer* head = nullptr;
    for (SkinnedMeshRenderer* r : character_->parts())
        if (r->object().name == "Head") head = r;
    ASSERT_NE(head, nullptr);
    const Bounds box = head->bounds();
    // The bounds are in the renderer's own space, so their middle has to go through its transform
    // before it can be compared with a point in the world.
    const glm::vec3 middle = head->transform().transformPoint((box.min + box.max) * 0.5f);
    // The same point, 0.17 up the head bone, that the head's sphere collider is centred on. The
    // height check makes sure the head has really moved, since a mesh left standing would
    // otherwise match bones left standing.
    const glm::vec3 expected = bone("Head").transformPoint({0, 0.17f, 0});
    EXPECT_LT(expected.y, 0.6f) << "the head came down";
    EXPECT_NEAR(glm::distance(middle, expected), 0, 0.01f);
}

TEST_F(RagdollTest, BodiesStartFromThePoseAsItIs) {
    stickman();
    // A running animator would write over the knee angles set by hand below.
    animator_->stop();
    bone("LeftLowerLeg").setLocalEulerAngles({60, 0, 0});    // a bent knee, inside its limits
    bone("RightLowerLeg").setLocalEulerAngles({-30, 0, 0});  // bent the wrong way: outside them
    ragdoll_->setRagdollActive(true);
    steps(1);
    // Knees bend about their bone's x axis.
    const auto knee = [this](const char* lower) {
        // A turn by angle a about x has x = sin(a/2) and w = cos(a/2), so this gives a back with
        // its sign: 60 degrees is x = 0.5, w = 0.866, and atan2 gives 30, doubled to 60. It holds
        // only while the knee turns about x alone.
        const glm::quat q = bone(lower).localRotation();
        return glm::degrees(2 * std::atan2(q.x, q.w));
    };
    // Read after a single step, before the fall has had time to bend the knee.
    EXPECT_NEAR(knee("LeftLowerLeg"), 60, 5) << "kept";
    // Half a second for the limit to act: the knee starts at -30 and has to come back past -20.
    steps(25);
    EXPECT_GT(knee("RightLowerLeg"), -20) << "pushed back toward its range, which counts from rest";
}

struct MotionCase {
    const char* name;
    bool rigidbody;  // moved by a body of its own, or by code every frame
};

class RagdollMotion : public RagdollTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(RagdollMotion, BodiesStartMovingAsTheObjectMoved) {
    SceneObject* o = stickman();
    o->transform().setPosition({0, 0.1f, 0});  // clear of the floor, which would slow it
    // A capsule around the whole figure: centre 0.95 and height 1.9 make it reach from the
    // object's origin to 1.9 above it.
    auto* standIn = o->addComponent<CapsuleCollider>();
    standIn->center = {0, 0.95f, 0};
    standIn->height = 1.9f;
    standIn->radius = 0.4f;
    Rigidbody* own = nullptr;
    if (GetParam().rigidbody) {
        own = o->addComponent<Rigidbody>();
        // Without gravity or rotation the body only slides along x, at the same speed as the case
        // moved by code.
        own->constraints = RigidbodyConstraints::FreezeRotation;
        own->useGravity = false;
        own->setVelocity({4, 0, 0});
    }
    // Several frames of motion come before the switch, because an object moved by code has no body
    // whose velocity could be read. Each frame adds 4 * 0.02 = 0.08, which is 4 units a second.
    for (int i = 0; i < 5; ++i) {
        if (!own)
            o->transform().setPosition(o->transform().position() + glm::vec3(4 * kStep, 0, 0));
        steps(1);
    }
    ragdoll_->setRagdollActive(true);
    EXPECT_FALSE(standIn->enabled()) << "the stand-in capsule would hold the parts up";
    // Passes trivially in the case that has no body of its own.
    EXPECT_TRUE(!own || !own->enabled());
    steps(1);
    // Hips and head are both checked, as the speed has to reach every part and not just the root.
    // The margin of 0.5 leaves room for what one step of joints and gravity changes.
    EXPECT_NEAR(ragdoll_->body("Hips")->velocity().x, 4, 0.5f);
    EXPECT_NEAR(ragdoll_->body("Head")->velocity().x, 4, 0.5f);

    ragdoll_->setRagdollActive(false);
    EXPECT_TRUE(standIn->enabled());
    EXPECT_TRUE(!own || own->enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, RagdollMotion,
                         ::testing::Values(MotionCase{"OwnRigidbody", true},
                                           MotionCase{"MovedByCode", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollTest, DeactivatingGivesTheBonesBackToTheAnimator) {
    stickman();
    steps(10);
    // Local to the parent bone, so it can be compared with the pose the animator gives later.
    const glm::vec3 hipsBefore = bone("Hips").localPosition();
    ragdoll_->setRagdollActive(true);
    steps(50);
    // The hips must have dropped first, or finding them back in place would prove nothing.
    ASSERT_LT(bone("Hips").position().y, 0.5f);
    ragdoll_->setRagdollActive(false);
    EXPECT_FALSE(ragdoll_->isRagdollActive());
    EXPECT_TRUE(animator_->enabled());
    // No step runs between the switch and this check, so the pose has to be restored within the
    // call itself.
    EXPECT_NEAR(glm::distance(bone("Hips").localPosition(), hipsBefore), 0, 0.05f)
        << "back with the animator, not where the ragdoll left it";
    for (Rigidbody* b : ragdoll_->bodies()) EXPECT_FALSE(b->isActiveAndEnabled());
    // A body or joint still at work would drag the bones down during this second.
    steps(50);
    EXPECT_GT(bone("Hips").position().y, 0.8f) << "standing, nothing pulls it down";
    // The joint components stay on the bones while the ragdoll is off; they are just not
    // connected.
    for (const auto& [child, parent] : joinedPairs())
        EXPECT_FALSE(bone(child).object().getComponent<Joint>()->isConnected()) << child;

    ragdoll_->setRagdollActive(true);  // and it can fall again
    steps(50);
    EXPECT_LT(bone("Hips").position().y, 0.5f);
}

TEST_F(RagdollTest, RemovingAFallenCharacterIsClean) {
    SceneObject* o = stickman();
    ragdoll_->setRagdollActive(true);
    steps(20);
    // Removed while its bodies and joints are live. The steps that follow would run into anything
    // left behind in the physics world, so getting to the end is the result.
    world().remove(o);
    steps(5);
    SUCCEED();
}

TEST_F(RagdollTest, ACharacterWithoutHipsHasNoRagdoll) {
    stickman("dog");
    EXPECT_FALSE(ragdoll_->build());
    EXPECT_TRUE(Log::contains("has no hips to hang a ragdoll from"));
    // Switching on after a failed build must change nothing: had the animator been turned off
    // first, the character would freeze.
    ragdoll_->setRagdollActive(true);
    EXPECT_FALSE(ragdoll_->isRagdollActive());
    EXPECT_TRUE(animator_->enabled());
}

TEST_F(RagdollTest, SceneDataSetsTheMassAndAnOperationSwitchesIt) {
    // The object has no animator, and build() is not called: switching on makes the bodies by
    // itself, with the mass from the data.
    const Json scene = Json::parse(R"({ "name": "enemy", "objects": [
        { "name": "Enemy", "components": [
            { "type": "SkinnedCharacter", "character": "stickman" },
            { "type": "Ragdoll", "totalMass": 50 } ] } ] })");
    LoadResult loaded = SceneLoader(world(), engine_->content()).loadScene(scene, "enemy.json");
    ASSERT_TRUE(loaded.ok) << loaded.errorText();
    auto* ragdoll = world().findObject("Enemy")->getComponent<Ragdoll>();
    // The operation takes a number, and 1 switches the ragdoll on.
    EXPECT_TRUE(ragdoll->callOperation("setRagdollActive", 1));
    EXPECT_TRUE(ragdoll->isRagdollActive());
    float total = 0;
    for (Rigidbody* b : ragdoll->bodies()) total += b->mass;
    EXPECT_NEAR(total, 50, 1e-3f);
}

}  // namespace
}  // namespace bw::test
