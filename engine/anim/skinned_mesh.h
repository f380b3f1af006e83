#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace bw {

// Up to four bones that move a vertex, by index into the mesh's bones; weights add up to 1.
struct VertexWeights {
    std::array<uint16_t, 4> bones{0, 0, 0, 0};
    glm::vec4 weights{1, 0, 0, 0};
};

// A mesh in its bind pose and what binds it to a skeleton. Shared by every renderer that draws it.
struct SkinnedMesh {
    Mesh mesh;                           // bind pose, in the space of the renderer's object
    std::vector<VertexWeights> weights;  // one per vertex
    std::vector<std::string> boneNames;  // found below the skeleton's root by name
    // Per bone: from the renderer's space into the bone's space, at bind time.
    std::vector<glm::mat4> bindPoses;
};

using SkinnedMeshPtr = std::shared_ptr<const SkinnedMesh>;

}  // namespace bw
