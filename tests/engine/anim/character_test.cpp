/*
 * Builds the fixture "rig" character in a live world, poses its bones and compares the skinned and
 * baked meshes with points worked out from the bone transforms. Posing only writes transforms:
 * bake() places vertices from the bones as they stand at the call, while a renderer's mesh() shows
 * the pose of the last frame, or of a later skin(). The tests therefore differ in whether they run
 * a frame before reading. Expected positions come from the rest heights of the bones, 1, 1.5 and
 * 2, so a change to the fixture's skeleton or shapes must be matched here.
 */
#include "anim_fixture.h"
#include "engine/anim/bake.h"
#include "engine/anim/internal/animation_library.h"
#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "mesh_checks.h"

namespace bw::test {
namespace {

// Name and colours are set before the component is handed over, because the character is built as
// it is added: callers use its bones and parts at once, with no frame in between. The returned
// pointer is borrowed; ownership moves to the object.
SkinnedCharacter* addCharacter(SceneObject& o, const std::string& name,
                               std::vector<CharacterColour> colours = {}) {
    auto character = std::make_unique<SkinnedCharacter>();
    character->character = name;
    character->colours = std::move(colours);
    return static_cast<SkinnedCharacter*>(o.addComponent(std::move(character)));
}

// The fixture "rig": Root (1 up) > Upper (0.5 up) > Hand (0.5 up, tagged "RightHand"); a trunk
// capsule from Root bending into Upper, a knob sphere on Hand, a box on Upper.
class CharacterTest : public AnimTest {
protected:
    // The layer is set before the character is added, so that it is already there when the parts
    // are created; a test expects the knob's object to be on layer 7.
    CharacterTest() {
        root_ = world().createObject("Guy");
        root_->setLayer(7);
        character_ = addCharacter(*root_, "rig");
    }
    // Gives null for a name that no part's object has; the tests pass only names from the fixture.
    SkinnedMeshRenderer* part(const std::string& name) {
        for (SkinnedMeshRenderer* r : character_->parts())
            if (r->object().name == name) return r;
        return nullptr;
    }
    // A baked vertex in world space.
    static glm::vec3 worldVertex(const SkinnedMeshRenderer& r, const Mesh& baked, size_t i) {
        return r.transform().transformPoint(baked.positions[i]);
    }
    // Index of the highest vertex for a sign of 1 and of the lowest for -1. With heights 0.8 and
    // 1.7 and a sign of -1 it compares -0.8 with -1.7, so 0.8 wins. Ties keep the first index, and
    // the mesh must have at least one vertex.
    static size_t extreme(const Mesh& m, float sign) {
        size_t best = 0;
        for (size_t i = 1; i < m.positions.size(); ++i)
            if (sign * m.positions[i].y > sign * m.positions[best].y) best = i;
        return best;
    }
    // Changes every level of the hierarchy in a different way: the object is moved and turned
    // about Y, Root is lifted 0.2 above its rest height, Upper turns about Z and Hand about X. A
    // part tied to the wrong bone, or a level left out of the chain, then lands somewhere else. No
    // frame is run here, so mesh() does not show this pose yet.
    void pose() {
        root_->transform().setPosition({2, 0, 1});
        root_->transform().setEulerAngles({0, 30, 0});
        character_->bone("Root")->setLocalPosition({0, 1.2f, 0});
        character_->bone("Upper")->setLocalEulerAngles({0, 0, 40});
        character_->bone("Hand")->setLocalEulerAngles({25, 0, 0});
    }

    SceneObject* root_;
    SkinnedCharacter* character_;
};

// Everything is checked straight after construction, so building must not depend on a frame. The
// hand's expected height of 2 is the sum of the offsets 1, 0.5 and 0.5 up the chain.
TEST_F(CharacterTest, BuildsBonesAttachmentsAndOnePartPerShape) {
    Transform* hand = character_->bone("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), character_->bone("Upper"));
    EXPECT_EQ(hand->object().tag, "RightHand");
    EXPECT_EQ(world().findWithTag("RightHand"), &hand->object());
    EXPECT_NEAR(glm::distance(hand->position(), glm::vec3(0, 2, 0)), 0, 1e-5f);
    ASSERT_NE(character_->attachment("Sword Slot"), nullptr);
    EXPECT_EQ(character_->attachment("Sword Slot")->parent(), hand);
    EXPECT_EQ(character_->parts().size(), 3u);
    EXPECT_EQ(part("Knob")->object().layer(), 7);
    EXPECT_EQ(part("Knob")->transform().parent(), character_->body());
}

TEST_F(CharacterTest, EveryPartIsClosedAndWoundOutwards) {
    // Closedness is checked along with the volume because the sign of the volume tells the winding
    // only when the surface has no holes.
    for (SkinnedMeshRenderer* r : character_->parts()) {
        EXPECT_EQ(closedSurfaceProblem(*r->mesh()), "") << r->object().name;
        EXPECT_GT(signedVolume(*r->mesh()), 0) << r->object().name;
    }
}

TEST_F(CharacterTest, RigidPartsFollowTheirBone) {
    pose();
    SkinnedMeshRenderer* knob = part("Knob");
    MeshPtr baked = bake(*knob);
    // The sphere is symmetric about its centre, so the middle of its box is the centre.
    glm::vec3 low(1e9f), high(-1e9f);
    for (size_t i = 0; i < baked->positions.size(); ++i) {
        low = glm::min(low, worldVertex(*knob, *baked, i));
        high = glm::max(high, worldVertex(*knob, *baked, i));
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    // The knob's centre sits 0.1 above the hand in the bone's own space, so the bone's transform
    // alone gives the expected point.
    const glm::vec3 expected = character_->bone("Hand")->transformPoint({0, 0.1f, 0});
    EXPECT_NEAR(glm::distance(centre, expected), 0, 2e-3f);
}

TEST_F(CharacterTest, ABendingPartFollowsEachBoneAtItsEnd) {
    pose();
    SkinnedMeshRenderer* trunk = part("Trunk");
    MeshPtr baked = bake(*trunk);
    // The poles are looked up in the rest mesh, where height still tells them apart, and the same
    // indices are then read from the baked mesh. This needs baking to keep the vertex order.
    const Mesh& rest = trunk->sharedMesh()->mesh;
    // The lower pole stays with Root, the upper pole goes with Upper.
    const glm::vec3 bottom = worldVertex(*trunk, *baked, extreme(rest, -1));
    const glm::vec3 top = worldVertex(*trunk, *baked, extreme(rest, 1));
    EXPECT_NEAR(glm::distance(bottom, character_->bone("Root")->transformPoint({0, -0.2f, 0})), 0,
                1e-4f);
    EXPECT_NEAR(glm::distance(top, character_->bone("Upper")->transformPoint({0, 0.2f, 0})), 0,
                1e-4f);
}

TEST_F(CharacterTest, ABakedPoseMatchesTheSkinnedMeshAndStaysPut) {
    pose();
    frames(1);  // skinned after the frame's updates
    for (SkinnedMeshRenderer* r : character_->parts()) {
        const Mesh skinned = *r->mesh();
        MeshPtr baked = bake(*r);
        ASSERT_EQ(baked->positions.size(), skinned.positions.size());
        for (size_t i = 0; i < skinned.positions.size(); ++i)
            ASSERT_NEAR(glm::distance(baked->positions[i], skinned.positions[i]), 0, 1e-5f);
        EXPECT_EQ(baked->submeshes, skinned.submeshes);
        EXPECT_EQ(baked->normals.size(), skinned.normals.size());
        // The check joins vertices only when they round to the same spot on a grid of 1e-4, so the
        // copies along a seam must be skinned alike even where the trunk bends.
        EXPECT_EQ(closedSurfaceProblem(*baked), "") << r->object().name;
    }
    // A baked mesh must not share vertices with the live one. The copy by value records what was
    // baked; the last comparison proves that the knob really moved, without which the one before
    // it would pass for nothing.
    MeshPtr before = bake(*part("Knob"));
    const Mesh copy = *before;
    character_->bone("Upper")->setLocalEulerAngles({0, 0, -60});
    frames(1);
    EXPECT_EQ(before->positions, copy.positions);
    EXPECT_NE(part("Knob")->mesh()->positions, copy.positions);
}

// The vertices are placed only when read, yet they show the pose the frame ended with: bones
// moved after the frame do not show until the next one (or an explicit skin()).
TEST_F(CharacterTest, TheSkinnedMeshShowsThePoseTheFrameEndedWith) {
    pose();
    SkinnedMeshRenderer* knob = part("Knob");
    const std::vector<glm::vec3> posed = bake(*knob)->positions;
    // Upper is straight when the frame ends and back at 40 degrees before the mesh is first read.
    // Skinning from the current bones at that read would give the posed vertices and fail the
    // check below.
    character_->bone("Upper")->setLocalEulerAngles({0, 0, 0});
    frames(1);
    character_->bone("Upper")->setLocalEulerAngles({0, 0, 40});
    const std::vector<glm::vec3> atFrameEnd = knob->mesh()->positions;
    EXPECT_NE(atFrameEnd, posed);
    knob->skin();
    EXPECT_EQ(knob->mesh()->positions, posed);
    frames(1);
    EXPECT_EQ(knob->mesh()->positions, posed);
}

TEST_F(CharacterTest, ReplacingWithTheBakedMeshKeepsTheLookAndDropsTheSkin) {
    pose();
    SkinnedMeshRenderer* knob = part("Knob");
    SceneObject& o = knob->object();
    // Material and posed vertices are taken first, since the skinned renderer is not to be used
    // once it has been replaced; the object stays and is asked for its new components.
    const MaterialPtr material = knob->sharedMaterial(0);
    const std::vector<glm::vec3> posed = bake(*knob)->positions;
    MeshRenderer& renderer = replaceWithBakedMesh(*knob);
    EXPECT_EQ(renderer.sharedMaterial(0), material);
    EXPECT_EQ(o.getComponent<MeshFilter>()->sharedMesh()->positions, posed);
    frames(1);
    // Looked up only after a frame, so the old renderer may be removed as late as that frame.
    EXPECT_EQ(o.getComponent<SkinnedMeshRenderer>(), nullptr);
}

TEST_F(CharacterTest, ColoursAreOwnedPerCharacterAndShareAPaletteSlot) {
    SkinnedCharacter* second = addCharacter(*world().createObject("Other"), "rig");
    const glm::vec4 green{0, 1, 0, 1};
    character_->setColour("body", green);
    EXPECT_EQ(part("Trunk")->sharedMaterial(0)->colour(), green);
    // Comparing the material pointers, not just the colours, shows that both "body" parts use one
    // material, so a single setColour reaches them both.
    EXPECT_EQ(part("Block")->sharedMaterial(0), part("Trunk")->sharedMaterial(0));
    EXPECT_EQ(part("Knob")->sharedMaterial(0)->colour(), glm::vec4(1, 0, 0, 1));  // "accent"
    EXPECT_NE(second->colour("body"), green);
}

TEST_F(AnimTest, SceneColoursApplyWhenBuiltAndAMissingCharacterIsLogged) {
    SkinnedCharacter* c =
        addCharacter(*world().createObject("Tinted"), "rig", {{"accent", {0, 1, 0, 1}}});
    // No frame has run, so the colours must have been applied while the component was being added.
    EXPECT_TRUE(c->built());
    EXPECT_EQ(c->colour("accent"), glm::vec4(0, 1, 0, 1));
    SkinnedCharacter* missing = addCharacter(*world().createObject("Nobody"), "yeti");
    EXPECT_FALSE(missing->built());
    EXPECT_TRUE(Log::contains("has no character \"yeti\""));
}

TEST_F(AnimTest, AnAnimatorAddedBeforeTheCharacterStillPosesItsBones) {
    SceneObject* o = world().createObject("Posed");
    auto animator = std::make_unique<Animator>();
    // The animator joins the object before any bone exists, so it has to find "Upper" later. The
    // quarter turn swings the hand from 0.5 above Upper to 0.5 along -X, which puts it at (-0.5,
    // 1.5, 0).
    animator->clips = {"test/bend"};  // turns "Upper" a quarter turn about Z
    auto* a = static_cast<Animator*>(o->addComponent(std::move(animator)));
    SkinnedCharacter* character = addCharacter(*o, "rig");
    a->play("bend");
    run(2);
    EXPECT_NEAR(glm::distance(character->bone("Hand")->position(), glm::vec3(-0.5f, 1.5f, 0)), 0,
                1e-4f);
    // Parts keep the order of the fixture's shapes, with the knob second. Its centre lies 0.1
    // beyond the hand, hence -0.6.
    SkinnedMeshRenderer* knob = character->parts()[1];
    const Bounds bounds = knob->bounds();
    EXPECT_NEAR(glm::distance(bounds.center(), glm::vec3(-0.6f, 1.5f, 0)), 0, 2e-3f);
}

}  // namespace
}  // namespace bw::test
