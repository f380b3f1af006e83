/*
 * Builds a small tree of boxes under one object, merges them with combine() and checks the
 * resulting mesh, its materials and which renderers stay on. A second test covers an object with
 * nothing to merge.
 */
#include "engine/anim/mesh_combiner.h"
#include "anim_fixture.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_builder.h"
#include "mesh_checks.h"

namespace bw::test {
namespace {

class MeshCombinerTest : public AnimTest {
protected:
    // A unit box centred on the given position in its parent's space, with its own mesh and one
    // material.
    SceneObject* piece(const std::string& name, Transform* parent, const glm::vec3& position,
                       const MaterialPtr& material) {
        SceneObject* o = world().createObject(name, parent);
        o->transform().setLocalPosition(position);
        o->addComponent<MeshFilter>()->setSharedMesh(std::make_shared<Mesh>(boxMesh(glm::vec3(1))));
        o->addComponent<MeshRenderer>()->setSharedMaterial(0, material);
        return o;
    }
    // Two materials with the same default content, so they differ only as objects, and the merge
    // must still keep them apart.
    MaterialPtr red_ = std::make_shared<Material>(), blue_ = std::make_shared<Material>();
};

TEST_F(MeshCombinerTest, MergesTheMeshesBelowIntoOneSubmeshPerMaterial) {
    SceneObject* body = world().createObject("Body");
    // The body is moved and scaled so that vertices left in world space would miss the bounds
    // checked below.
    body->transform().setPosition({10, 0, 0});
    body->transform().setLocalScale(glm::vec3(2));
    piece("A", &body->transform(), {1, 0, 0}, red_);
    SceneObject* b = piece("B", &body->transform(), {0, 1, 0}, blue_);
    piece("C", &b->transform(), {0, 0, 1}, red_);
    auto* combiner = body->addComponent<MeshCombiner>();

    EXPECT_EQ(combiner->combine(), 3);
    const MeshPtr& merged = body->getComponent<MeshFilter>()->sharedMesh();
    const Mesh box = boxMesh(glm::vec3(1));
    ASSERT_EQ(merged->positions.size(), 3 * box.positions.size());
    ASSERT_EQ(merged->submeshes.size(), 2u);
    // A and C are both red and share the first submesh, though C hangs below the blue B.
    EXPECT_EQ(merged->submeshes[0].size(), 2 * box.submeshes[0].size());
    EXPECT_EQ(body->getComponent<MeshRenderer>()->sharedMaterials,
              (std::vector<MaterialPtr>{red_, blue_}));
    // In the body's own space: C sits at (0, 1, 1) below B.
    const Bounds bounds = merged->bounds();
    // The centres span 0 to 1 on each axis, and half a box on either side gives -0.5 to 1.5.
    EXPECT_NEAR(glm::distance(bounds.min, glm::vec3(-0.5f)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(bounds.max, glm::vec3(1.5f)), 0, 1e-5f);
    // The pieces keep their renderers but switched off, so they are not drawn on top of the merged
    // mesh.
    for (MeshRenderer* r : body->getComponentsInChildren<MeshRenderer>())
        EXPECT_EQ(r->enabled(), &r->object() == body) << r->object().name;
}

TEST_F(MeshCombinerTest, WithNothingBelowNothingChanges) {
    SceneObject* body = world().createObject("Body");
    auto* combiner = body->addComponent<MeshCombiner>();
    EXPECT_EQ(combiner->combine(), 0);
    // With nothing to merge, the body is not even given an empty mesh filter.
    EXPECT_EQ(body->getComponent<MeshFilter>(), nullptr);
}

}  // namespace
}  // namespace bw::test
