#pragma once

#include "engine/render/mesh.h"

namespace bw {

class SkinnedMeshRenderer;
class MeshRenderer;

// The renderer's pose as it stands now, as a static mesh in the renderer's object space (skin
// weights dropped). Attributes and submeshes are kept.
MeshPtr bake(SkinnedMeshRenderer& renderer);

// Freezes the renderer in place: its object gets a MeshFilter with the baked mesh and a
// MeshRenderer with the same materials, and the skinned renderer is switched off and removed.
MeshRenderer& replaceWithBakedMesh(SkinnedMeshRenderer& renderer);

}  // namespace bw
