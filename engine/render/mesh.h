#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace bw {

struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// Triangle geometry on the CPU, shared by the renderer, colliders, animation and the slicer.
// Attributes other than positions are either empty or one per vertex. Each submesh is drawn with
// the material of the same slot.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;
    std::vector<std::vector<uint32_t>> submeshes;  // triangle lists into the vertex arrays

    // Raised on every change so GPU copies and colliders know to refresh.
    uint64_t version = 0;
    void changed() { ++version; }

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const;
    Bounds bounds() const;
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace bw
