/*
 * Builds a small scene in which a camera looks at a target group, then checks which props
 * PropFader treats as standing in the sight line and what alpha their renderers draw with. The
 * fixture sets up camera, fight, two props and fader; the first test moves the fight so that the
 * props swap roles. The last test needs no engine and checks segmentCrossesBox, the geometric
 * question behind such a fader, on plain numbers.
 */
#include "game/player/prop_fader.h"

#include <memory>

#include "engine/camera/camera_brain.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/camera.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {

namespace {

// A camera at the origin framing a fight 20 m ahead, a tree half way and a rock off to the side.
class PropFading : public GameEngineTest {
protected:
    PropFading() : GameEngineTest(EngineOptions{}) {
        World::BuildScope build(world());
        SceneObject* eye = world().createObject("Main Camera");
        eye->tag = "MainCamera";
        eye->addComponent<Camera>();
        // With no blend time the main camera takes over the view at once, so one frame is enough
        // before the first check.
        eye->addComponent<CameraBrain>()->defaultBlendSeconds = 0;
        fight_ = world().createObject("Fight");
        fight_->transform().setPosition({0, 1, 20});
        SceneObject* targets = world().createObject("Targets");
        targets->addComponent<TargetGroup>()->add(fight_, 1, 0);
        SceneObject* view = world().createObject("View");
        view->transform().setPosition({0, 1, 0});
        auto* cam = view->addComponent<VirtualCamera>();
        cam->lookAt = targets;
        cam->frameGroup = false;
        // The sight line runs along x = 0 at height 1, through the tree; the rock stands 8 units
        // to the side.
        tree_ = prop("Tree", {0, 0, 10});
        rock_ = prop("Rock", {8, 0, 10});
        fader_ = world().createObject("Fader")->addComponent<PropFader>();
        fader_->fadeSeconds = 0.1f;
    }
    SceneObject* prop(const char* name, const glm::vec3& at) {
        SceneObject* root = world().createObject(name);
        root->setLayer(engine().content().layerFromName("Props"));
        root->transform().setPosition(at);
        SceneObject* body = world().createObject("Body", &root->transform());
        body->transform().setLocalPosition({0, 1.5f, 0});
        body->addComponent<MeshFilter>()->setSharedMesh(std::make_shared<Mesh>(boxMesh({1, 3, 1})));
        auto* look = body->addComponent<MeshRenderer>();
        // Each prop gets a material of its own, so a change to one cannot show up on the other.
        look->sharedMaterials = {std::make_shared<Material>()};
        return root;
    }
    MeshRenderer& look(SceneObject* prop) { return *prop->getComponentInChildren<MeshRenderer>(); }
    // The alpha the renderer draws with now.
    float drawnAlpha(SceneObject* prop) {
        MeshRenderer& r = look(prop);
        return r.drawnMaterial(0, nullptr)->colour().a;
    }

    SceneObject* fight_ = nullptr;
    SceneObject* tree_ = nullptr;
    SceneObject* rock_ = nullptr;
    PropFader* fader_ = nullptr;
};

TEST_F(PropFading, APropInFrontOfTheFightFadesAndComesBackOnItsSharedMaterialOnceClear) {
    // Being faded is a decision, visible after one frame; the drawn alpha needs fadeSeconds to
    // catch up.
    frames(1);
    EXPECT_TRUE(fader_->isFaded(*tree_));
    EXPECT_FALSE(fader_->isFaded(*rock_));
    frames(10);
    EXPECT_FLOAT_EQ(drawnAlpha(tree_), fader_->fadedAlpha);
    EXPECT_FLOAT_EQ(drawnAlpha(rock_), 1);

    // The fight moves behind the rock: the tree is clear, the rock is in the way.
    fight_->transform().setPosition({16, 1, 20});
    // Half way to x = 16 the sight line is at x = 8, z = 10, where the rock stands. Ten frames
    // also outlast the 0.1 s fade.
    frames(10);
    EXPECT_FALSE(fader_->isFaded(*tree_));
    EXPECT_TRUE(fader_->isFaded(*rock_));
    EXPECT_EQ(look(tree_).drawnMaterial(0, nullptr), look(tree_).sharedMaterial(0))
        << "the faded copy is dropped";
    EXPECT_FLOAT_EQ(drawnAlpha(rock_), fader_->fadedAlpha);
}

TEST(SegmentCrossesBox, ThroughPastAndShortOfTheBox) {
    const Bounds box{{-1, -1, 4}, {1, 1, 6}};
    EXPECT_TRUE(segmentCrossesBox({0, 0, 0}, {0, 0, 10}, box));
    // Start and end coincide, so there is no direction to go by and only containment can give the
    // answer.
    EXPECT_TRUE(segmentCrossesBox({0, 0, 5}, {0, 0, 5}, box)) << "a point inside";
    EXPECT_FALSE(segmentCrossesBox({0, 0, 0}, {0, 0, 3}, box)) << "stops short";
    EXPECT_FALSE(segmentCrossesBox({3, 0, 0}, {3, 0, 10}, box)) << "runs beside it";
    // Both ends lie outside and the segment runs along x, so the crossing must be found on that
    // axis too.
    EXPECT_TRUE(segmentCrossesBox({-5, 0, 5}, {5, 0, 5}, box));
}

}  // namespace
}  // namespace bw::test
