#pragma once

#include <optional>

#include "engine/render/render_frame.h"
#include "engine/render/texture.h"

namespace bw {

// What draws frames: GLES 3 on a device, or the null backend that keeps them for tests. The
// render system decides when a mesh or a texture needs (re)uploading and when a copy is no longer
// needed.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void uploadMesh(ResourceId id, const Mesh& mesh) = 0;
    virtual void releaseMesh(ResourceId id) = 0;
    virtual void uploadTexture(ResourceId id, const Texture& texture) = 0;
    virtual void releaseTexture(ResourceId id) = 0;

    virtual void drawFrame(const RenderFrame& frame) = 0;
    // The pixels of the frame last drawn (rows bottom to top); none without a display.
    [[nodiscard]] virtual std::optional<Texture> readPixels() = 0;
};

}  // namespace bw
