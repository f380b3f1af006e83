/*
 * Turns the scene into one RenderFrame per render() call and hands it to the backend. The world is
 * collected first, culled and sorted, then the screen overlay; only after that are meshes and
 * textures turned into backend ids, because that step walks the finished lists. The frame and its
 * statistics are members that these steps fill in turn, so render() resets both before gathering.
 * Screenshots are requested ahead and served after the next draw.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/platform/base/log.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/internal/enabled_list.h"
#include "engine/render/internal/png_file.h"
#include "engine/render/lighting.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_overlay.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"

namespace bw {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
    // The ids kept here name copies held by the replaced backend; forgetting them makes the next
    // draw upload afresh instead of passing stale ids.
    meshes_.forget();
    textures_.forget();
}

void RenderSystem::takeScreenshot(std::filesystem::path path, std::function<void(bool)> done) {
    // Holds a single request: a second one before the next render() replaces the first, whose
    // callback is then never called.
    screenshot_ = Screenshot{std::move(path), std::move(done)};
}

void RenderSystem::render() {
    frame_.clear();
    stats_ = {};
    const Screen& screen = engine().screen();
    frame_.width = screen.width;
    frame_.height = screen.height;
    collectWorld();
    collectOverlay();
    resolveResources();
    stats_.drawn = int(frame_.opaque.size() + frame_.transparent.size());
    backend_->drawFrame(frame_);
    if (screenshot_) saveScreenshot();
}

void RenderSystem::collectWorld() {
    const Camera* camera = Camera::main();
    // With no main camera the world lists stay empty and hasCamera stays false, yet the overlay is
    // still collected and the frame drawn.
    if (!camera) return;
    CameraView& view = frame_.camera;
    const Transform& t = camera->transform();
    view.view = camera->view();
    view.projection = camera->projection();
    view.position = t.position();
    view.forward = t.forward();
    view.right = t.right();
    view.up = t.up();
    view.background = camera->backgroundColour;
    frame_.hasCamera = true;
    frame_.lighting = sceneLighting();

    // The camera must be filled in before this, because add() takes each draw's depth from
    // frame_.camera.
    RenderCollector collector(frame_, view.viewProjection());
    EnabledList<Renderer>::of(engine().world(), renderers_);
    for (Renderer* r : renderers_) r->collect(collector);
    stats_.culled = collector.culled();

    // Opaque draws grouped to spare state changes; blended ones from far to near.
    std::sort(frame_.opaque.begin(), frame_.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Comparing addresses gives no meaningful order; it only brings equal materials, then
        // equal meshes, next to each other.
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.submesh < b.submesh;
    });
    // Depths 2, 9, 5 become 9, 5, 2; being stable, the sort leaves draws of equal depth in the
    // order they were collected.
    std::stable_sort(frame_.transparent.begin(), frame_.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    collectBlobShadows();
}

void RenderSystem::collectBlobShadows() {
    EnabledList<BlobShadow>::of(engine().world(), blobs_);
    for (const BlobShadow* b : blobs_) frame_.blobShadows.push_back(b->draw());
    if (frame_.blobShadows.size() <= kMaxBlobShadows) return;
    // The nearest ones matter most.
    const glm::vec3 eye = frame_.camera.position;
    // Only the first kMaxBlobShadows places need to be right, as the resize cuts the rest: of 20
    // shadows the 4 farthest go.
    std::partial_sort(frame_.blobShadows.begin(), frame_.blobShadows.begin() + kMaxBlobShadows,
                      frame_.blobShadows.end(),
                      [&](const BlobShadowDraw& a, const BlobShadowDraw& b) {
                          return glm::distance(a.position, eye) < glm::distance(b.position, eye);
                      });
    frame_.blobShadows.resize(kMaxBlobShadows);
}

void RenderSystem::collectOverlay() {
    auto* overlay = engine().system<ScreenOverlay>();
    if (!overlay) return;
    frame_.overlay.screenSize = {float(frame_.width), float(frame_.height)};
    overlay->collect(frame_.overlay);
}

ResourceId RenderSystem::textureId(const TexturePtr& texture) {
    if (!texture || texture->pixels.empty()) return 0;
    return textures_.ensure(
        texture, [this](ResourceId id, const Texture& t) { backend_->uploadTexture(id, t); });
}

void RenderSystem::resolveResources() {
    auto upload = [this](ResourceId id, const Mesh& m) { backend_->uploadMesh(id, m); };
    for (auto* list : {&frame_.opaque, &frame_.transparent})
        for (DrawItem& item : *list) {
            // RenderCollector::add turns away draws without a mesh or a material, so neither is
            // checked here.
            item.meshId = meshes_.ensure(item.mesh, upload);
            item.mainTexture = textureId(item.material->mainTexture());
            item.overlayTexture =
                textureId(item.material->getTexture(MaterialProperty::OverlayTexture));
        }
    // A batch without a texture still adds its 0, which keeps overlayTextures index for index with
    // the batches.
    for (const UiDrawBatch& batch : frame_.overlay.batches)
        frame_.overlayTextures.push_back(textureId(batch.texture));
    stats_.meshUploads = meshes_.takeUploadCount();
    stats_.textureUploads = textures_.takeUploadCount();
}

void RenderSystem::endOfFrame() {
    meshes_.sweep([this](ResourceId id) { backend_->releaseMesh(id); });
    textures_.sweep([this](ResourceId id) { backend_->releaseTexture(id); });
}

void RenderSystem::saveScreenshot() {
    Screenshot shot = std::move(*screenshot_);
    // Cleared before the callback runs, so that a callback asking for another screenshot does not
    // have its request wiped.
    screenshot_.reset();
    const std::optional<Texture> pixels = backend_->readPixels();
    const bool saved = pixels && writePng(shot.path, *pixels);
    if (saved)
        Log::info("Screenshot saved to " + shot.path.string());
    else if (!pixels)
        Log::error("Cannot take a screenshot: nothing is drawn on screen (no display)");
    else
        Log::error("Cannot write the screenshot " + shot.path.string());
    if (shot.done) shot.done(saved);
}

}  // namespace bw
