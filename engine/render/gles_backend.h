#pragma once

#include <memory>

#include "engine/render/render_backend.h"

namespace bw {

// Draws frames with OpenGL ES 3.0 (GLSL ES 3.00) in the context current on this thread: the same
// code on a phone and on a desktop GLES 3 context. Build it only with the context current, and
// drop it before the context goes.
class GlesBackend : public RenderBackend {
public:
    // Null, with the reason logged, when the shaders do not build.
    static std::unique_ptr<GlesBackend> create();
    ~GlesBackend() override;

    void uploadMesh(ResourceId id, const Mesh& mesh) override;
    void releaseMesh(ResourceId id) override;
    void uploadTexture(ResourceId id, const Texture& texture) override;
    void releaseTexture(ResourceId id) override;
    void drawFrame(const RenderFrame& frame) override;
    [[nodiscard]] std::optional<Texture> readPixels() override;

private:
    struct State;
    explicit GlesBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace bw
