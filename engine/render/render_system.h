#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/render/gpu_copies.h"
#include "engine/render/render_backend.h"
#include "engine/scene/engine.h"

namespace bw {

class Renderer;
class BlobShadow;

struct RenderStats {
    int drawn = 0;   // submeshes handed to the backend
    int culled = 0;  // submeshes outside the camera's view
    int meshUploads = 0;
    int textureUploads = 0;
};

// The renderer: each frame it gathers what the main camera sees from every active renderer, culls
// and sorts it, keeps the backend's copies of meshes and textures current, adds the screen overlay
// and has the backend draw it all.
class RenderSystem : public EngineSystem {
public:
    // The null backend by default (headless).
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;

    RenderBackend& backend() { return *backend_; }
    // Every mesh and texture is uploaded to the new backend when next drawn.
    void setBackend(std::unique_ptr<RenderBackend> backend);

    // Saves the next frame drawn as a PNG; `done` hears whether it was saved.
    void takeScreenshot(std::filesystem::path path, std::function<void(bool saved)> done = {});

    const RenderFrame& frame() const { return frame_; }
    const RenderStats& stats() const { return stats_; }

    void render() override;
    void endOfFrame() override;

private:
    void collectWorld();
    void collectBlobShadows();
    void collectOverlay();
    void resolveResources();
    ResourceId textureId(const TexturePtr& texture);
    void saveScreenshot();

    std::unique_ptr<RenderBackend> backend_;
    GpuCopies<Mesh> meshes_;
    GpuCopies<Texture> textures_;
    RenderFrame frame_;
    RenderStats stats_;
    struct Screenshot {
        std::filesystem::path path;
        std::function<void(bool)> done;
    };
    std::optional<Screenshot> screenshot_;
    std::vector<Renderer*> renderers_;
    std::vector<BlobShadow*> blobs_;
};

}  // namespace bw
