/*
 * Checks what the render system hands to the backend for a scene: which material each submesh
 * gets, the draw order, culling, uploads, shadows, overlay, lighting and screenshots. The tests
 * build a small scene with the fixture's helpers, step one or more frames and compare the recorded
 * frame or the upload counts. Materials and meshes are shared pointers, so several tests turn on
 * who still holds one and whether a renderer works on the shared object or on its own instance.
 */
#include "engine/render/blob_shadow.h"
#include "engine/render/screen_overlay.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/scene_manager.h"
#include "render_fixture.h"

namespace bw::test {
namespace {

// A box whose top and bottom halves are separate submeshes.
MeshPtr twoPartMesh() {
    auto mesh = std::make_shared<Mesh>(boxMesh(glm::vec3(1)));
    // A copy, because the assignment below replaces the submesh list that these indices come from.
    const std::vector<uint32_t> all = mesh->submeshes[0];
    // Dividing before multiplying rounds down to a multiple of 3: 36 indices split at 18, and 39
    // would also split at 18, never inside a triangle.
    const auto half = std::ptrdiff_t(all.size() / 6 * 3);  // whole triangles
    mesh->submeshes = {{all.begin(), all.begin() + half}, {all.begin() + half, all.end()}};
    mesh->changed();
    return mesh;
}

// Two renderers share one mesh and the same two materials, so a test can alter the first and use
// the second to see that nothing leaked across.
class MaterialSlotsTest : public RenderTest {
protected:
    void SetUp() override {
        addCamera();
        red = material("red", {1, 0, 0, 1});
        blue = material("blue", {0, 0, 1, 1});
        green = material("green", {0, 1, 0, 1});
        mesh = twoPartMesh();
        first = addMesh("First", mesh, {red, blue});
        second = addMesh("Second", mesh, {red, blue}, {2, 0, 0});
    }

    // The material each submesh of `r` was drawn with, by submesh.
    std::vector<const Material*> drawnMaterials(const Renderer* r) {
        // Sized for the two submeshes of twoPartMesh(). A submesh that was not drawn leaves its
        // entry null, and a mesh with more submeshes would index past the end.
        std::vector<const Material*> out(2, nullptr);
        for (const DrawItem& d : drawsOf(r)) out[size_t(d.submesh)] = d.material.get();
        return out;
    }

    MaterialPtr red, blue, green;
    MeshPtr mesh;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(MaterialSlotsTest, EachSubmeshDrawsWithTheMaterialOfItsSlot) {
    frames();
    EXPECT_EQ(drawnMaterials(first), (std::vector<const Material*>{red.get(), blue.get()}));
}

// The frame before the swap matters: it shows that a renderer already drawn with the old material
// picks up the new one.
TEST_F(MaterialSlotsTest, SwappingASlotChangesOnlyThatSlotOfThatRenderer) {
    frames();
    first->setSharedMaterial(1, green);
    frames();
    EXPECT_EQ(drawnMaterials(first), (std::vector<const Material*>{red.get(), green.get()}));
    EXPECT_EQ(drawnMaterials(second), (std::vector<const Material*>{red.get(), blue.get()}));
}

TEST_F(MaterialSlotsTest, AnInstanceChangeStaysOnItsRenderer) {
    // Asking for material(0) gives the renderer its own instance of red, so the colour is set on
    // that instance and not on the material that both renderers share.
    first->material(0).setColour({1, 1, 0, 1});
    frames();
    const auto mine = drawnMaterials(first);
    EXPECT_NE(mine[0], red.get());
    EXPECT_EQ(mine[0]->colour(), glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(mine[1], blue.get()) << "the other slot keeps its shared material";
    EXPECT_EQ(red->colour(), glm::vec4(1, 0, 0, 1)) << "the shared material is untouched";
    EXPECT_EQ(drawnMaterials(second)[0], red.get());
    // The same instance is handed out again.
    EXPECT_EQ(&first->material(0), mine[0]);
}

TEST_F(MaterialSlotsTest, SwappingASlotDropsTheInstanceMadeFromTheOldMaterial) {
    // Gives slot 1 an instance made from blue, which the swap on the next line must discard;
    // otherwise the frame would still show the white instance.
    first->material(1).setColour({1, 1, 1, 1});
    first->setSharedMaterial(1, green);
    frames();
    EXPECT_EQ(drawnMaterials(first)[1], green.get());
    // Assigning the list directly counts as a swap too.
    first->material(0).setFloat("_Metallic", 1);
    // Slot 0 holds an instance made from red at this point. No setter is called here, so the
    // renderer has to notice by itself that the shared entry is no longer the one its instance
    // came from.
    first->sharedMaterials[0] = blue;
    frames();
    EXPECT_EQ(drawnMaterials(first)[0], blue.get());
}

// With one slot for two submeshes, submesh 1 falls back to slot 0, the last there is. An empty
// list still draws, with a material named "Default".
TEST_F(MaterialSlotsTest, SubmeshesBeyondTheSlotsUseTheLastSlotAndNoSlotsUseTheDefault) {
    first->sharedMaterials = {green};
    second->sharedMaterials.clear();
    frames();
    EXPECT_EQ(drawnMaterials(first), (std::vector<const Material*>{green.get(), green.get()}));
    EXPECT_EQ(drawnMaterials(second)[0]->name, "Default");
}

// Covers both switches at once, the component's on the first renderer and the object's on the
// second. Turning the first back on brings back two draws, one for each submesh.
TEST_F(MaterialSlotsTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    first->setEnabled(false);
    second->object().setActive(false);
    frames();
    EXPECT_TRUE(allDraws().empty());
    first->setEnabled(true);
    frames();
    EXPECT_EQ(drawsOf(first).size(), 2u);
}

// The blend mode of a draw follows the alpha of its material, while the material's own setting
// stays Opaque. That is why alpha 1 is enough to return to the opaque list, with nothing to
// restore.
TEST_F(MaterialSlotsTest, FadingAnOpaqueMaterialDrawsItBlendedUntilItIsOpaqueAgain) {
    first->material(0).setAlpha(0.5f);
    frames();
    auto draws = drawsOf(first);
    ASSERT_EQ(draws.size(), 2u);
    for (const DrawItem& d : draws)
        EXPECT_EQ(d.blend, d.submesh == 0 ? BlendMode::Alpha : BlendMode::Opaque) << d.submesh;
    // The two renderers make four draws in all, and only the faded submesh moves to the
    // transparent list.
    EXPECT_EQ(drawn().transparent.size(), 1u);
    EXPECT_EQ(first->material(0).blendMode(), BlendMode::Opaque) << "the setting itself stays";
    first->material(0).setAlpha(1);
    frames();
    EXPECT_TRUE(drawn().transparent.empty());
}

// Seen from z = -10, the boxes lie at depths of 10 (near), 30 (far) and 18 (middle). They are
// added in the order near, far, middle, which is neither sorted order, so the expected far,
// middle, near cannot come from creation order.
TEST_F(RenderTest, BlendedDrawsGoFromFarToNear) {
    addCamera({0, 0, -10});
    auto glass = material("glass", {1, 1, 1, 0.5f});
    auto cube = std::make_shared<Mesh>(boxMesh(glm::vec3(1)));
    auto* near = addMesh("Near", cube, {glass}, {0, 0, 0});
    auto* far = addMesh("Far", cube, {glass}, {0, 0, 20});
    auto* middle = addMesh("Middle", cube, {glass}, {1, 0, 8});
    frames();
    ASSERT_EQ(drawn().transparent.size(), 3u);
    EXPECT_EQ(drawn().transparent[0].source, far);
    EXPECT_EQ(drawn().transparent[1].source, middle);
    EXPECT_EQ(drawn().transparent[2].source, near);
}

// One box position and whether the camera should see it; `name` becomes the test's suffix, so it
// has to be unique and made of letters, digits or underscores.
struct CullCase {
    const char* name;
    glm::vec3 position;
    bool seen;
};

class CullingTest : public RenderTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullingTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    // Camera at the origin looking down +Z with a 60° field of view; far clip at 100.
    Camera* camera = addCamera({0, 0, 0}, {0, 0, 1});
    camera->farClip = 100;
    auto* r = addMesh("Box", std::make_shared<Mesh>(boxMesh(glm::vec3(1))), {material("m")},
                      GetParam().position);
    frames();
    EXPECT_EQ(drawsOf(r).size(), GetParam().seen ? 1u : 0u);
    // The box is the sole renderer in the world, so the culled count is 0 or 1, and its single
    // submesh makes one draw when seen.
    EXPECT_EQ(renderer().stats().culled, GetParam().seen ? 0 : 1);
}

// With 60° as the vertical angle, the half width of the view at depth 10 on a 540 x 960 screen is
// 10 * tan(30°) * 0.5625, about 3.25. A unit box at x = -3.3 covers -3.8 to -2.8 and so crosses
// the left edge, while one at x = -20 is far outside. "AroundTheCamera" has the camera inside the
// box, where testing the centre point alone could go wrong.
INSTANTIATE_TEST_SUITE_P(Positions, CullingTest,
                         ::testing::Values(CullCase{"InFront", {0, 0, 5}, true},
                                           CullCase{"Behind", {0, 0, -5}, false},
                                           CullCase{"AroundTheCamera", {0, 0, 0}, true},
                                           CullCase{"PastTheLeftEdge", {-20, 0, 10}, false},
                                           CullCase{"StraddlingTheLeftEdge", {-3.3f, 0, 10}, true},
                                           CullCase{"AboveTheView", {0, 30, 10}, false},
                                           CullCase{"BeyondTheFarClip", {0, 0, 150}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unscaled, the box covers z = -5.5 to -4.5, wholly behind the camera. Its centre stays there
// after scaling, so only bounds that include the scale can bring it into view.
TEST_F(RenderTest, ScaledAndMovedObjectsAreCulledByTheirWorldBounds) {
    addCamera({0, 0, 0}, {0, 0, 1});
    auto* r =
        addMesh("Long", std::make_shared<Mesh>(boxMesh(glm::vec3(1))), {material("m")}, {0, 0, -5});
    frames();
    EXPECT_TRUE(drawsOf(r).empty());
    r->transform().setLocalScale({1, 1, 20});  // now reaches from z = -15 to z = 5
    frames();
    EXPECT_EQ(drawsOf(r).size(), 1u);
}

TEST_F(RenderTest, NothingIsDrawnWithoutAMainCamera) {
    addMesh("Box", std::make_shared<Mesh>(boxMesh(glm::vec3(1))), {material("m")});
    frames();
    EXPECT_FALSE(drawn().hasCamera);
    EXPECT_TRUE(allDraws().empty());
    EXPECT_EQ(backend().framesDrawn(), 1) << "the frame (the overlay) is still drawn";
}

// The matrices are compared exactly, so the frame must carry the very values the camera gives and
// not a near match.
TEST_F(RenderTest, TheFrameCarriesTheCameraItWasSeenWith) {
    Camera* camera = addCamera({1, 2, -3}, {0, 0, 5});
    frames();
    ASSERT_TRUE(drawn().hasCamera);
    EXPECT_EQ(drawn().camera.position, glm::vec3(1, 2, -3));
    EXPECT_EQ(drawn().camera.view, camera->view());
    EXPECT_EQ(drawn().camera.projection, camera->projection());
    EXPECT_EQ(drawn().width, 540);
    EXPECT_EQ(drawn().height, 960);
}

// The fixture holds a reference to the mesh as well as the filters that use it, so the mesh
// outlives its renderers unless a test resets `mesh`.
class UploadTest : public RenderTest {
protected:
    void SetUp() override {
        addCamera();
        mesh = std::make_shared<Mesh>(boxMesh(glm::vec3(1)));
    }
    MeshPtr mesh;
};

TEST_F(UploadTest, AMeshIsUploadedOnceAndAgainOnlyAfterItChanged) {
    addMesh("A", mesh, {material("m")});
    addMesh("B", mesh, {material("n")}, {1, 0, 0});
    frames(3);
    EXPECT_EQ(backend().uploadsOf(*mesh), 1) << "shared by two renderers, drawn three frames";
    mesh->positions[0].x -= 0.1f;
    // Marks the mesh so that the next frame that draws it uploads it again.
    mesh->changed();
    frames(3);
    EXPECT_EQ(backend().uploadsOf(*mesh), 2);
    // Stats cover a single frame: the second upload fell in the first of these three frames, so by
    // the third the count is back to 0.
    EXPECT_EQ(renderer().stats().meshUploads, 0) << "the last frame uploaded nothing";
}

// At z = -50 the box is behind the camera, which stands at z = -10 and looks towards the origin.
// Uploads wait until a draw really needs the mesh.
TEST_F(UploadTest, ACulledMeshIsNotUploadedUntilItIsSeen) {
    auto* r = addMesh("A", mesh, {material("m")}, {0, 0, -50});
    frames(2);
    EXPECT_EQ(backend().uploadsOf(*mesh), 0);
    r->transform().setPosition({0, 0, 0});
    frames();
    EXPECT_EQ(backend().uploadsOf(*mesh), 1);
}

TEST_F(UploadTest, CopiesOfMeshesAndTexturesNobodyHoldsAreReleased) {
    auto m = material("textured");
    // 2 x 2 pixels at 4 bytes each need 16 bytes.
    m->setMainTexture(std::make_shared<Texture>(Texture{2, 2, std::vector<uint8_t>(16, 255)}));
    auto* r = addMesh("A", mesh, {m});
    frames();
    EXPECT_EQ(backend().liveMeshes(), 1u);
    EXPECT_EQ(backend().liveTextures(), 1u);
    // Every holder has to let go before the backend's copies can be released: the object with its
    // filter and renderer, the fixture's mesh pointer and the local material, which holds the
    // texture.
    world().remove(&r->object());
    mesh.reset();
    m.reset();
    // Several frames are stepped, so the release may come a frame or two after the last reference
    // is gone.
    frames(3);
    EXPECT_EQ(backend().liveMeshes(), 0u);
    EXPECT_EQ(backend().liveTextures(), 0u);
}

TEST_F(UploadTest, AFiltersOwnMeshLeavesTheSharedOneAlone) {
    MeshRenderer* a = addMesh("A", mesh, {material("m")});
    MeshRenderer* b = addMesh("B", mesh, {material("m")}, {1, 0, 0});
    MeshFilter* filter = a->object().getComponent<MeshFilter>();
    // The first call makes a copy for this filter and puts it in place of the shared mesh, which
    // is why sharedMesh() differs from `mesh` below. Later calls return the same copy, so the
    // reference stays usable.
    Mesh& own = filter->mesh();
    own.positions[0] += glm::vec3(1);
    own.changed();
    EXPECT_EQ(&filter->mesh(), &own) << "made once";
    EXPECT_NE(filter->sharedMesh(), mesh);
    EXPECT_EQ(b->object().getComponent<MeshFilter>()->sharedMesh(), mesh);
    EXPECT_NE(mesh->positions[0], own.positions[0]);
    frames();
    EXPECT_NE(drawsOf(a)[0].mesh, drawsOf(b)[0].mesh);
}
TEST_F(UploadTest, MaterialTexturesAreUploadedOnceAndAfterEachChange) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 2;
    texture->pixels.assign(16, 255);
    auto m = material("textured");
    m->setMainTexture(texture);
    addMesh("A", mesh, {m});
    frames(2);
    EXPECT_EQ(backend().uploadsOf(*texture), 1);
    ASSERT_EQ(drawn().opaque.size(), 1u);
    // A handle of 0 means no texture, as for the overlay texture that this material lacks.
    EXPECT_NE(drawn().opaque[0].mainTexture, 0u);
    EXPECT_EQ(drawn().opaque[0].overlayTexture, 0u);
    // No pixel is edited here: calling changed() is enough to cause an upload.
    texture->changed();
    frames();
    EXPECT_EQ(backend().uploadsOf(*texture), 2);
}

TEST_F(RenderTest, BlobShadowsAndTheReceiveFlagReachTheFrame) {
    addCamera();
    auto* floor =
        addMesh("Floor", std::make_shared<Mesh>(boxMesh({10, 0.1f, 10})), {material("floor")});
    auto* wall =
        addMesh("Wall", std::make_shared<Mesh>(boxMesh({1, 1, 1})), {material("wall")}, {3, 0, 0});
    // The floor leaves the flag alone and is expected to receive shadows, so true is the default.
    wall->receiveShadows = false;
    SceneObject* hero = world().createObject("Hero");
    hero->transform().setPosition({1, 1, 2});
    auto* blob = hero->addComponent<BlobShadow>();
    blob->radius = 0.8f;
    frames();
    ASSERT_EQ(drawn().blobShadows.size(), 1u);
    EXPECT_EQ(drawn().blobShadows[0].position, glm::vec3(1, 1, 2));
    EXPECT_EQ(drawn().blobShadows[0].radius, 0.8f);
    EXPECT_TRUE(drawsOf(floor)[0].receiveShadows);
    EXPECT_FALSE(drawsOf(wall)[0].receiveShadows);
}

TEST_F(RenderTest, OnlyTheBlobShadowsNearestTheCameraAreKept) {
    addCamera({0, 0, 0}, {0, 0, 1});
    // The blobs stand on the view axis at z = 1, 2, 3 and so on, so z is also the distance from
    // the camera. If the limit were 8, twelve would be placed and those at 1 to 8 kept.
    for (int i = 0; i < int(kMaxBlobShadows) + 4; ++i) {
        SceneObject* o = world().createObject("Blob");
        o->transform().setPosition({0, 0, float(i + 1)});
        o->addComponent<BlobShadow>();
    }
    frames();
    ASSERT_EQ(drawn().blobShadows.size(), kMaxBlobShadows);
    for (const BlobShadowDraw& b : drawn().blobShadows)
        EXPECT_LE(b.position.z, float(kMaxBlobShadows));
}

// Stands in for the UI: one textured quad in a clip rect.
class FakeOverlay : public EngineSystem, public ScreenOverlay {
public:
    // Replaces the contents of the list at each call. The three indices make one triangle, and
    // indexCount has to agree with them.
    void collect(UiDrawList& out) override {
        // Kept so the test can check that the screen size is already filled in when the overlay is
        // asked for its drawing.
        seenSize = out.screenSize;
        out.vertices = {{{0, 0}, {0, 0}, glm::vec4(1)},
                        {{10, 0}, {1, 0}, glm::vec4(1)},
                        {{10, 10}, {1, 1}, glm::vec4(1)}};
        out.indices = {0, 1, 2};
        UiDrawBatch batch;
        batch.texture = texture;
        batch.clipped = true;
        batch.clip = {{0, 0}, {5, 5}};
        batch.indexCount = 3;
        out.batches = {batch};
    }
    TexturePtr texture;
    glm::vec2 seenSize{0};
};

TEST_F(RenderTest, TheScreenOverlayIsDrawnWithItsTextures) {
    // Nothing passes the overlay to the renderer by hand; installing it as an engine system is
    // enough for it to be asked each frame.
    auto& overlay = engine().install<FakeOverlay>();
    overlay.texture = std::make_shared<Texture>();
    overlay.texture->width = overlay.texture->height = 1;
    overlay.texture->pixels = {255, 0, 0, 255};
    frames(2);
    EXPECT_EQ(overlay.seenSize, glm::vec2(540, 960));
    ASSERT_EQ(drawn().overlay.batches.size(), 1u);
    EXPECT_TRUE(drawn().overlay.batches[0].clipped);
    ASSERT_EQ(drawn().overlayTextures.size(), 1u);
    EXPECT_NE(drawn().overlayTextures[0], 0u);
    EXPECT_EQ(backend().uploadsOf(*overlay.texture), 1);
    EXPECT_FALSE(drawn().hasCamera) << "drawn even without a camera";
}

TEST_F(RenderTest, TheScenesLightAndLookReachTheFrame) {
    // The expected numbers below are those of this scene in the fixture's content directory, so
    // editing that scene means editing them too.
    ASSERT_TRUE(engine().scenes().loadNow("showcase"));
    frames();
    const Lighting& l = drawn().lighting;
    const SceneObject* sun = world().findObject("Sun");
    EXPECT_LT(glm::distance(l.lightDirection, sun->transform().forward()), 1e-5f);
    // The light's colour arrives already multiplied by its intensity: green is 0xf2 / 255 = 0.949,
    // times 0.95 makes about 0.902.
    EXPECT_LT(glm::distance(l.lightColour, glm::vec3(1, 0xf2 / 255.0f, 0xdc / 255.0f) * 0.95f),
              1e-5f);
    EXPECT_EQ(l.skyTop, glm::vec3(0x3f, 0x8c, 0xff) / 255.0f);
    EXPECT_EQ(l.fogEnd, 60);
    EXPECT_EQ(l.toonBands, 3);
    EXPECT_EQ(Lighting().fogEnd, 140) << "unset fields keep their defaults";
    EXPECT_EQ(l.skyBottom, Lighting().skyBottom);
}

TEST_F(RenderTest, AScreenshotWithoutADisplayReportsFailure) {
    addCamera();
    // Optional, so that "not called yet" can be told from "called with false". The callback
    // captures it by reference, so it has to live until the frame that takes the screenshot.
    std::optional<bool> saved;
    renderer().takeScreenshot(std::filesystem::temp_directory_path() / "never.png",
                              [&](bool ok) { saved = ok; });
    EXPECT_FALSE(saved.has_value()) << "taken when the next frame is drawn";
    frames();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(*saved);
    EXPECT_TRUE(Log::contains("Cannot take a screenshot"));
}

}  // namespace
}  // namespace bw::test
