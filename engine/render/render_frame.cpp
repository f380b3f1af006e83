#include "engine/render/render_frame.h"

namespace bw {

// Keeps the lists' storage for the next frame. UiDrawList::clear lives in the UI module, which
// stands on this one.
void RenderFrame::clear() {
    hasCamera = false;
    opaque.clear();
    transparent.clear();
    blobShadows.clear();
    overlay.vertices.clear();
    overlay.indices.clear();
    overlay.batches.clear();
    overlayTextures.clear();
}

}  // namespace bw
