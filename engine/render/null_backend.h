#pragma once

#include <map>

#include "engine/render/render_backend.h"

namespace bw {

// Draws nothing and keeps everything: the last frame as it would have been drawn, and every
// upload, so headless tests can check what the player would see.
class NullBackend : public RenderBackend {
public:
    void uploadMesh(ResourceId id, const Mesh& mesh) override;
    void releaseMesh(ResourceId id) override;
    void uploadTexture(ResourceId id, const Texture& texture) override;
    void releaseTexture(ResourceId id) override;
    void drawFrame(const RenderFrame& frame) override;
    [[nodiscard]] std::optional<Texture> readPixels() override { return std::nullopt; }

    const RenderFrame& lastFrame() const { return frame_; }
    int framesDrawn() const { return framesDrawn_; }
    // Uploads of the mesh or texture at this address so far.
    int uploadsOf(const Mesh& mesh) const;
    int uploadsOf(const Texture& texture) const;
    // Copies the backend holds now.
    size_t liveMeshes() const { return meshes_.size(); }
    size_t liveTextures() const { return textures_.size(); }

private:
    RenderFrame frame_;
    int framesDrawn_ = 0;
    std::map<ResourceId, const Mesh*> meshes_;
    std::map<ResourceId, const Texture*> textures_;
    std::map<const void*, int> uploads_;
};

}  // namespace bw
