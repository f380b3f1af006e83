/*
 * Records uploads, releases and frames without touching a GPU; live resources are keyed by id,
 * upload counts by object address.
 */
#include "engine/render/null_backend.h"

namespace bw {

void NullBackend::uploadMesh(ResourceId id, const Mesh& mesh) {
    // Only the address is kept, and releasing the id leaves the count alone: upload, release and
    // upload again makes two.
    meshes_[id] = &mesh;
    ++uploads_[&mesh];
}

void NullBackend::releaseMesh(ResourceId id) {
    meshes_.erase(id);
}

void NullBackend::uploadTexture(ResourceId id, const Texture& texture) {
    textures_[id] = &texture;
    ++uploads_[&texture];
}

void NullBackend::releaseTexture(ResourceId id) {
    textures_.erase(id);
}

void NullBackend::drawFrame(const RenderFrame& frame) {
    frame_ = frame;
    ++framesDrawn_;
}

int NullBackend::uploadsOf(const Mesh& mesh) const {
    auto it = uploads_.find(&mesh);
    return it == uploads_.end() ? 0 : it->second;
}

int NullBackend::uploadsOf(const Texture& texture) const {
    auto it = uploads_.find(&texture);
    return it == uploads_.end() ? 0 : it->second;
}

}  // namespace bw
