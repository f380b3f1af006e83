/*
 * Checks material properties on their own, then materials as scenes deliver them. The first tests
 * set and read values on a bare material and its clone. The scene tests load fixture scenes by
 * name, find objects in the world and inspect the materials on their renderers, including the
 * error report when a record is absent.
 */
#include "engine/render/material_description.h"
#include "engine/scene/scene_manager.h"
#include "render_fixture.h"

namespace bw::test {
namespace {

TEST(MaterialProperties, BaseColourAndColourAreOneProperty) {
    Material m;
    EXPECT_EQ(m.colour(), glm::vec4(1)) << "white until set";
    // Written under one name and read back below under the other and through colour(), so all
    // three must reach the same value.
    m.setColour("_BaseColour", {0.5f, 0, 0, 1});
    EXPECT_EQ(m.getColour("_Colour"), glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(m.colour(), glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(m.getColour("_EmissionColour"), glm::vec4(0))
        << "other colours read as zero until set";
    // The read just above must not have created the property.
    EXPECT_FALSE(m.hasColour("_EmissionColour"));
    // Vectors and colours share storage: a value set as one reads back as the other.
    m.setVector("_Offset1", {0, 2, 0, 0});
    EXPECT_EQ(m.getColour("_Offset1"), glm::vec4(0, 2, 0, 0));
    // The second argument is what an unset property returns.
    EXPECT_EQ(m.getFloat("_Outline", -1), -1);
    m.setFloat("_Outline", 0.05f);
    EXPECT_EQ(m.getFloat("_Outline"), 0.05f);
}

TEST(MaterialProperties, ACloneIsIndependent) {
    Material m;
    m.name = "Enemy";
    m.setFloat("_Metallic", 0.25f);
    MaterialPtr copy = m.clone();
    // Changes go to the copy alone; the original is then checked for its old number and blend
    // mode.
    copy->setFloat("_Metallic", 1);
    copy->setBlendMode(BlendMode::Additive);
    EXPECT_EQ(m.getFloat("_Metallic"), 0.25f);
    EXPECT_EQ(m.blendMode(), BlendMode::Opaque);
    EXPECT_EQ(copy->name, "Enemy (Instance)");
}

class SceneMaterialTest : public RenderTest {
protected:
    // Returns null when no object has the name, so callers assert on the result before using it.
    MeshRenderer* rendererOf(const std::string& name) {
        SceneObject* o = world().findObject(name);
        return o ? o->getComponent<MeshRenderer>() : nullptr;
    }
};

TEST_F(SceneMaterialTest, ANamedMaterialIsSharedAndAnInlineOneIsItsOwn) {
    ASSERT_TRUE(engine().scenes().loadNow("materials"));
    MeshRenderer* a = rendererOf("A");
    MeshRenderer* b = rendererOf("B");
    MeshRenderer* c = rendererOf("C");
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(a->materialCount(), 1u);
    // Compares pointers, not contents: both renderers must hold the very same material.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->name, "enemy");
    // Colour bytes are divided by 255: 0x5a is 90, giving about 0.353, and 0x4a is 74, giving
    // about 0.290.
    EXPECT_EQ(a->sharedMaterial()->colour(), glm::vec4(1, 0x5a / 255.0f, 0x4a / 255.0f, 1));
    EXPECT_EQ(a->sharedMaterial()->getFloat("_Outline"), 0.03f);
    EXPECT_FALSE(b->receiveShadows);

    ASSERT_EQ(c->materialCount(), 2u);
    const Material& inline0 = *c->sharedMaterial(0);
    EXPECT_EQ(inline0.blendMode(), BlendMode::Additive);
    EXPECT_EQ(inline0.colour(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(inline0.getColour("_Offset1"), glm::vec4(0, 2, 0, 0));
    EXPECT_EQ(inline0.getFloat("_Metallic"), 0.5f);
    EXPECT_EQ(c->sharedMaterial(1)->blendMode(), BlendMode::Alpha);
    EXPECT_FLOAT_EQ(c->sharedMaterial(1)->colour().a, 0x80 / 255.0f);
}

TEST_F(SceneMaterialTest, ASceneNamingAMissingMaterialDoesNotLoad) {
    EXPECT_FALSE(engine().scenes().loadNow("missing_material"));
    const auto& errors = engine().scenes().lastErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].message.find("no material record \"nowhere\""), std::string::npos)
        << errors[0].text();
    // The path counts from zero, so the error points at the second entry of the materials list.
    EXPECT_NE(errors[0].jsonPath.find("/materials/1"), std::string::npos) << errors[0].jsonPath;
}

TEST_F(SceneMaterialTest, TexturesOfRecordsAreBuiltFromTheirRecipes) {
    ASSERT_TRUE(engine().scenes().loadNow("showcase"));
    SceneObject* crate = world().findObject("Crate");
    ASSERT_TRUE(crate);
    const Material& m = *crate->getComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(m.mainTexture());
    // The two textures have different widths, so mixing them up would fail one of the checks.
    EXPECT_EQ(m.mainTexture()->width, 64);
    ASSERT_TRUE(m.getTexture("_OverlayTex"));
    EXPECT_EQ(m.getTexture("_OverlayTex")->width, 128);
}

}  // namespace
}  // namespace bw::test
