#pragma once

#include "engine/render/mesh.h"

namespace bw {

// The volume a closed, outward-wound mesh encloses (negative when wound inward), summed in double
// around the mesh's centre so that meshes far from the origin keep their precision.
double meshVolume(const Mesh& mesh);

}  // namespace bw
