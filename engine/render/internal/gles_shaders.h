#pragma once

namespace bw::gles {

// GLSL ES 3.00 sources of the renderer's three programs: lit/unlit meshes (with the outline pass),
// the gradient sky, and the screen overlay. The mesh program takes up to kMaxBlobShadows (16)
// blob shadows.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace bw::gles
